#pragma once
// gui::ExportFileButtons: the two small icon buttons through which a menu asks for an entity
// export file to import (a file selector) or a target to export to (the desktop's save dialog).
// The buttons only obtain a path and hand it to the owner; an exception raised by the owner's
// import or export is shown as an error notification.
//
// The record is owned by the menu that builds the buttons; destroying it stops both dialogs and
// silences the buttons.

#include <functional>
#include <string>

#include "gui/components/file_picker.h"
#include "util/co/watcher.h"
#include "util/dialogs/save_file_dialog.h"
#include "util/types.h"

namespace gui {

class Button;
class Widget;

// Opens the desktop's save dialog: the program builds a SaveFileDialog with its dialog host;
// tests hand in a fake. May return null when no dialog object is kept.
using SaveDialogOpener = std::function<uniqptr<SaveFileDialog>(SaveFileDialog::Params& params)>;

class ExportFileButtons {
public:
    struct Options {
        // The buttons are added to it; its window hosts the dialogs.
        Widget* parent = nullptr;
        // Receives the file to import; empty hides the import button.
        Func<void(std::string path)> onImport;
        // Receives the file to export to; empty hides the export button.
        Func<void(std::string path)> onExport;
        // When false the export button calls onExport with an empty path at once.
        bool useSaveDialog = true;
        // Non-zero: ".zem3" files; zero: the older ".zem" files.
        i32 currentFormat = 1;
        FileSelectorOpener openSelector;
        SaveDialogOpener openSaveDialog;
        // Fills the host of the save dialog (event queue, window, texts); empty leaves it as is.
        std::function<void(DialogHost&)> describeHost;
    };

    // Empties lastPath and adds the import and export buttons to options.parent.
    static void build(ExportFileButtons& record, Options options);

    static void importAction(ExportFileButtons& record, const Shared<Options>& options);
    static void exportAction(ExportFileButtons& record, const Shared<Options>& options);

    // Declared before the dialogs: their completions may still reach the record while they stop.
    // The last file chosen by either button; the next dialog starts there.
    std::string lastPath;
    uniqptr<SaveFileDialog> saveDialog;
    uniqptr<FileSelector> fileSelector;
    WatcherMaster watchers;
    Weak<Button> importButton;
    Weak<Button> exportButton;
};

}  // namespace gui
