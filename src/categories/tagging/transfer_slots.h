#pragma once
// What the tagging editor's import and export keep open, at most one of each kind: a new one
// replaces (closes, stops or destroys) the one in its slot, whose result then never arrives.
// The openers are the seams through which tests answer the dialogs.

#include "cards/export3/popup_import.h"
#include "cards/table_exchange/table_exporter.h"
#include "gui/components/export_file_buttons.h"
#include "gui/file_selector/file_selector.h"
#include "gui/widget_handle.h"
#include "util/dialogs/save_file_dialog.h"

namespace categories::tagging {

struct TaggingTransferSlots {
    TaggingTransferSlots() = default;
    ~TaggingTransferSlots() {
        TableExporter::close(tableExporter);
        importerWindow.close();
        contextMenu.close();
    }
    TaggingTransferSlots(const TaggingTransferSlots&) = delete;
    TaggingTransferSlots& operator=(const TaggingTransferSlots&) = delete;

    // Empty: gui::openFileSelector with the program's services, and SaveFileDialog itself.
    gui::FileSelectorOpener openSelector;
    gui::SaveDialogOpener openSaveDialog;

    gui::WidgetHandle contextMenu;
    uniqptr<gui::FileSelector> fileSelector;
    uniqptr<SaveFileDialog> saveDialog;
    uniqptr<TableExporter> tableExporter;
    gui::WidgetHandle importerWindow;
    uniqptr<exporter3::PopupImport> importCard;
};

}  // namespace categories::tagging
