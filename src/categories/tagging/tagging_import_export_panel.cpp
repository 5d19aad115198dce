#include "categories/tagging/tagging_import_export_panel.h"

namespace categories::tagging {

TaggingImportExportPanel::TaggingImportExportPanel(gui::Widget& parent, Workspace& workspace)
    : parent_(parent), workspace_(workspace) {}

TaggingImportExportPanel::~TaggingImportExportPanel() = default;

}  // namespace categories::tagging
