#include "categories/tagging/tagging_import_panel.h"

#include "program/settings.h"
#include "workspace/workspace.h"

namespace categories::tagging {

TaggingImportPanel::TaggingImportPanel(gui::Widget& parent, Workspace& workspace, gui::FileSelectorOpener openSelector)
    : workspace_(workspace), parent_(parent) {
    if (!openSelector) {
        const Settings* settings = workspace.host().programSettings();
        const bool native = settings ? settings->native_file_dialogs : false;
        openSelector = [native](gui::Widget& owner, gui::FileSelectorParams params, gui::FileSelectorResult onResult) {
            gui::FileSelectorServices services;
            services.nativeFileDialogs = native;
            return gui::openFileSelector(std::move(services), owner, std::move(params), std::move(onResult));
        };
    }
    Options options;
    options.parent = &parent;
    options.onImport = [this](std::string path) { importFile(path); };
    options.currentFormat = 1;
    options.openSelector = std::move(openSelector);
    build(*this, std::move(options));
}

TaggingImportPanel::~TaggingImportPanel() {
    // The card's completion stops first, then the listeners go, then the card itself.
    watcherMaster_.cancelAll();
    imported.detachAll();
    importCard_.reset();
}

void TaggingImportPanel::importFile(std::string_view path) {
    exporter3::PopupImport::OpenParams params;
    params.ownerWatcherMaster = &watcherMaster_;
    params.workspace = &workspace_;
    params.parent = &parent_;
    params.slot = &importCard_;
    params.path = std::string(path);
    params.onImported = [this] { imported.emit(); };
    exporter3::PopupImport::open(std::move(params));
}

}  // namespace categories::tagging
