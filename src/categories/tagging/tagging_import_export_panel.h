#pragma once
// The import and export controls of taggings in the media list view's right-hand column. The
// controls themselves come with the tagging import and export; until then the panel holds its
// place (and its signal) in the column and builds nothing.

#include "util/signal.h"

class Workspace;
namespace gui {
class Widget;
}

namespace categories::tagging {

class TaggingImportExportPanel {
public:
    TaggingImportExportPanel(gui::Widget& parent, Workspace& workspace);
    ~TaggingImportExportPanel();
    TaggingImportExportPanel(const TaggingImportExportPanel&) = delete;
    TaggingImportExportPanel& operator=(const TaggingImportExportPanel&) = delete;

    // An import started from the panel has finished.
    Signal<> imported;

private:
    gui::Widget& parent_;
    Workspace& workspace_;
};

}  // namespace categories::tagging
