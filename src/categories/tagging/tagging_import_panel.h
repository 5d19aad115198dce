#pragma once
// The import button of the tagging category's media list: an export file (".zem3") of this
// program brought into the workspace through the import card; `imported` tells the category when
// such an import has completed, so that it refreshes its lists.

#include "cards/export3/popup_import.h"
#include "gui/components/export_file_buttons.h"
#include "util/co/watcher.h"
#include "util/signal.h"

class Workspace;

namespace categories::tagging {

class TaggingImportPanel : public gui::ExportFileButtons {
public:
    // `openSelector` empty: the program's file selector as the user's settings choose.
    TaggingImportPanel(gui::Widget& parent, Workspace& workspace, gui::FileSelectorOpener openSelector = {});
    ~TaggingImportPanel();
    TaggingImportPanel(const TaggingImportPanel&) = delete;
    TaggingImportPanel& operator=(const TaggingImportPanel&) = delete;

    // Opens the import card for the file, in place of one still open.
    void importFile(std::string_view path);
    exporter3::PopupImport* importCard() const { return importCard_.get(); }

    // An import through the card has completed.
    Signal<> imported;

private:
    Workspace& workspace_;
    gui::Widget& parent_;
    uniqptr<exporter3::PopupImport> importCard_;
    // Declared last, destroyed first: a card's completion after the panel went calls nothing.
    WatcherMaster watcherMaster_;
};

}  // namespace categories::tagging
