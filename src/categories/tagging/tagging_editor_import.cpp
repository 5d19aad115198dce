// The tagging editor's IMPORT menu and what its entries start: the file dialogs, the XML
// importer's collecting read and settings window, the import run, the old-format and native
// tagging files, and the refresh after the open tagging changed.

#include <fmt/format.h>

#include "app/program.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "categories/tagging/transfer_menus.h"
#include "categories/tagging/transfer_slots.h"
#include "categories/tagging/xml_importer_window.h"
#include "visual/pitch/pitch.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/loading_handler.h"
#include "program/settings.h"
#include "workspace/export3/msgpack_file.h"
#include "workspace/export3/tagging_import.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tagging_xml/tagging_import.h"

namespace categories::tagging {

namespace {

const std::vector<std::string>& xmlFileFilters() {
    static const std::vector<std::string> filters{"XML File", "*.xml"};
    return filters;
}

// Appends the document's events to the open tagging; a refused document shows its error and
// changes nothing.
void importOldTaggingFile(const std::vector<std::string>& paths, TaggingEditorPimpl& editor) {
    std::unique_ptr<ojson::Object> root = loadMsgPackFile(paths.front());
    Expected<db::TaggingData> document = importTaggingDocument(editor.workspace(), *root);
    if (!document) {
        if (gui::Root* gui = editor.program().guiRoot()) gui::notifyOnError(*gui, document.error().message);
        return;
    }
    editor.tagging().appendEntitiesFrom(*document, 0.0f);
    editor.refreshAfterImport();
}

}  // namespace

void TaggingEditorPimpl::openImportMenu() {
    if (!root_) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(transferSlots_->contextMenu, *root_, std::nullopt);
    addTransferMenuRows(*menu, root_, importMenuRows(), {program_.translate("IMPORT")});
    menu->setOnSubmit(watcherMaster_, [this](u32 id) {
        const ImportMenuChoice choice = importMenuChoice(id);
        switch (choice.action) {
            case ImportMenuAction::oldTaggingFile: openOldTaggingFile(); break;
            case ImportMenuAction::taggingFile: openTaggingFile(); break;
            case ImportMenuAction::xml: openXmlImportFile(choice.type, choice.variant); break;
            case ImportMenuAction::none: break;
        }
    });
}

namespace {

// Opens the editor's one file selector (replacing the one it held) with the filters.
void openTransferSelector(TaggingEditorPimpl& editor, gui::Widget& parent, std::vector<std::string> filters,
                          Func<void(std::vector<std::string>)> onResult) {
    TaggingTransferSlots& slots = editor.transferSlots();
    slots.fileSelector.reset();
    gui::FileSelectorParams params;
    params.filters = std::move(filters);
    auto result = [&editor, onResult = std::move(onResult),
                   watcher = editor.watcherMaster().makeWatcher()](std::vector<std::string> paths) mutable {
        if (!watcher->isValid()) return;
        // The selector is on the stack of this call: it goes on a later frame.
        gui::FileSelector* answered = editor.transferSlots().fileSelector.get();
        editor.post(
            [&editor, answered] {
                if (editor.transferSlots().fileSelector.get() == answered) editor.transferSlots().fileSelector.reset();
            },
            watcher);
        onResult(std::move(paths));
    };
    if (slots.openSelector) {
        slots.fileSelector = slots.openSelector(parent, std::move(params), std::move(result));
        return;
    }
    gui::FileSelectorServices services;
    services.nativeFileDialogs = editor.program().settings().native_file_dialogs;
    services.events = editor.program().eventQueue();
    slots.fileSelector = gui::openFileSelector(std::move(services), parent, std::move(params), std::move(result));
}

}  // namespace

void TaggingEditorPimpl::openXmlImportFile(i32 type, Optional<i32> variant) {
    if (!root_) return;
    openTransferSelector(
        *this, *root_->getTopWidget(), xmlFileFilters(), [this, type, variant](std::vector<std::string> paths) {
            if (paths.empty()) return;
            // Positions in the file are turned into the tagging's pitch.
            pitchStep_->withPitch(watcherMaster_, [this, type, variant, paths](Shared<visual::Pitch> pitch) {
                showXmlImportSettings(type, variant, paths, pitch);
            });
        });
}

void TaggingEditorPimpl::openOldTaggingFile() {
    if (!root_) return;
    openTransferSelector(*this, *root_->getTopWidget(), {"Orvanta Tagging (Old format)", "*.zemtagging"},
                         [this](std::vector<std::string> paths) { onOldTaggingFileChosen(paths); });
}

void TaggingEditorPimpl::openTaggingFile() {
    if (!root_) return;
    openTransferSelector(*this, *root_->getTopWidget(),
                         {"Orvanta Tagging (ZEM3)", "*.zem3", "Orvanta Tagging (JSON)", "*.json"},
                         [this](std::vector<std::string> paths) { onTaggingFileChosen(paths); });
}

void TaggingEditorPimpl::showXmlImportSettings(i32 type, Optional<i32> variant, const std::vector<std::string>& paths,
                                               const Shared<visual::Pitch>& pitch) {
    if (paths.empty() || !pitch || !root_) return;
    const std::string path = paths.front();
    try {
        // A target without a tagging only learns the names.
        tagging_xml::TaggingImportFilter filter;
        tagging_xml::TaggingImportTarget target;
        tagging_xml::TaggingImportParams params{type, variant, &filter, &target, pitch->width(), pitch->height()};
        tagging_xml::importTaggingFile(workspace_, path, params);

        const float now = currentTime();
        transferSlots_->importerWindow.close();
        XmlImporterNames names{target.players, target.teams, target.tags};
        createXmlImporterWindow(
            transferSlots_->importerWindow, watcherMaster_, *root_->getTopWidget(), names,
            [this] { transferSlots_->importerWindow.close(); },
            [this, type, variant, path](const XmlImportSettings& settings) {
                XmlImportRequest request;
                request.editor = this;
                request.path = path;
                request.players = settings.players;
                request.tags = settings.tags;
                request.teams = settings.teams;
                request.startOffset = settings.startOffset;
                request.type = type;
                request.variant = variant;
                startXmlImport(std::move(request));
            },
            now);
    } catch (const std::exception& error) {
        gui::notify(*root_, gui::NotificationTitle::ERROR, fmt::format("{}", error.what()));
    }
}

void TaggingEditorPimpl::startXmlImport(XmlImportRequest request) {
    pitchStep_->withPitch(watcherMaster_, [this, request = std::move(request)](Shared<visual::Pitch> pitch) {
        if (pitch) runXmlImport(request, *pitch);
    });
}

void TaggingEditorPimpl::runXmlImport(const XmlImportRequest& request, const visual::Pitch& pitch) {
    // The file is read into a document of its own, in one workspace transaction: a file that
    // fails leaves the open tagging, its undo history and the workspace as they were.
    db::TaggingData fresh;
    tagging_xml::TaggingImportTarget target;
    target.tagging = &fresh;
    tagging_xml::TaggingImportFilter filter{request.players, request.tags, request.teams};
    tagging_xml::TaggingImportParams params{request.type, request.variant, &filter,
                                            &target,      pitch.width(),   pitch.height()};
    tagging_xml::TaggingImportCounts counts;
    try {
        counts = tagging_xml::importTaggingFile(workspace_, request.path, params);
    } catch (const std::exception& error) {
        if (root_) gui::notify(*root_, gui::NotificationTitle::ERROR, fmt::format("{}", error.what()));
        return;
    }
    beginChange();
    tagging_->appendEntitiesFrom(fresh, request.startOffset);
    refreshAfterImport();
    if (root_) {
        const std::string text = program_.translate("TAGGING.XML_IMPORTER.IMPORTED");
        gui::notify(*root_, gui::NotificationTitle::INFO,
                    fmt::format(fmt::runtime(text), counts.imported, counts.skipped));
    }
}

void TaggingEditorPimpl::onOldTaggingFileChosen(const std::vector<std::string>& paths) {
    if (paths.empty() || !root_) return;
    Func<void()> action = [this, paths] { importOldTaggingFile(paths, *this); };
    gui::notifyAlt(*root_, action);
}

void TaggingEditorPimpl::onTaggingFileChosen(const std::vector<std::string>& paths) {
    if (paths.empty() || !root_) return;
    exporter3::PopupImport::OpenParams params;
    params.ownerWatcherMaster = &watcherMaster_;
    params.workspace = &workspace_;
    params.parent = root_;
    params.slot = &transferSlots_->importCard;
    params.path = paths.front();
    params.taggingTarget = tagging_;
    params.onImported = [this] { refreshAfterImport(); };
    exporter3::PopupImport::open(std::move(params));
}

void TaggingEditorPimpl::refreshAfterImport() {
    tagging_->markChanged();
    rebuildTimeline();
    refreshRunningTagsPanel();
    if (bottomBar_) bottomBar_->refreshRows();
    tagListPanel_->markDirty();
    tagListPanel_->refresh({});
    refreshAll_ = true;
}

}  // namespace categories::tagging
