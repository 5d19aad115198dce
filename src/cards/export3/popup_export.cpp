#include "cards/export3/popup_export.h"

#include "cards/export3/entity_row.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification_title.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/dialogs/save_file_dialog.h"
#include "workspace/export3/export_to_workspace.h"
#include "workspace/workspace.h"
#include "workspace/workspace_cleanup.h"
#include "workspace/workspace_init.h"

namespace exporter3 {

namespace {

constexpr const char* ExportLayout = "layouts/card/export3_export.xml";
constexpr float CardIconScale = 0.6f;

}  // namespace

void fileTypeFilter(Optional<FileFormat> format, std::vector<std::string>& filters, std::string& extension) {
    filters.clear();
    extension.clear();
    if (!format) return;
    if (*format == FileFormat::json) {
        filters = {"Orvanta Export file (JSON)", "*.json"};
        extension = "json";
    } else if (*format == FileFormat::binary) {
        filters = {"Orvanta Export file (binary)", "*.zem3"};
        extension = "zem3";
    }
}

gui::LayoutContract popupExportLayoutContract() {
    return {ExportLayout,
            {{"but_cancel", gui::WidgetType::Button},
             {"but_export", gui::WidgetType::Button},
             {"flow_list", gui::WidgetType::Flow},
             {"flow_deps", gui::WidgetType::Flow}}};
}

PopupExport::PopupExport(PopupExportParams& params)
    : workspace_(&params.workspace),
      items_(std::move(params.items)),
      format_(params.format),
      target_(params.target),
      describeWorkspaces_(std::move(params.describeWorkspaces)),
      describeDialogHost_(std::move(params.describeDialogHost)),
      resolver_({}, nullptr, &params.workspace) {}

PopupExport::~PopupExport() {
    // A dialog or chooser still open must not answer into a card that is gone.
    saveDialog_.reset();
    workspacePicker_.reset();
}

void PopupExport::show(PopupExportParams params) {
    // Out of the slot first: whatever the old card's destruction triggers finds the slot empty.
    { uniqptr<PopupExport> previous = std::move(params.holder); }
    uniqptr<PopupExport> card(new PopupExport(params));
    // A failed build destroys the card, and its half-built window with it.
    card->build(params.parent);
    uniqptr<PopupExport>* holder = &params.holder;
    card->onDone = [holder, watcher = params.watcherMaster.makeWatcher()] {
        if (!watcher->isValid()) return;
        uniqptr<PopupExport> closing = std::move(*holder);
    };
    params.holder = std::move(card);
}

void PopupExport::build(gui::Widget& parent) {
    gui::WindowParams windowParams;
    windowParams.title = "EXPORT";
    windowParams.size = Vec2f{500.0f, 400.0f};
    windowParams.placeAtMouse = true;
    windowParams.resizable = true;
    gui::Widget& content = open(parent, windowParams, gui::PopupOptions{});
    gui::XmlLayout layout = gui::loadLayout(content, ExportLayout);
    Shared<gui::Button> cancel = layout.get<gui::Button>("but_cancel");
    Shared<gui::Button> exportButton = layout.get<gui::Button>("but_export");
    listFlow_ = layout.get<gui::Flow>("flow_list");
    depsFlow_ = layout.get<gui::Flow>("flow_deps");
    cancelButton_ = cancel;
    exportButton_ = exportButton;

    document_.addWithDependencies(*workspace_, items_);
    fillSelectionList();
    fillDependencyList();

    cancel->setOnClick(cardScope_, [this] { closeDeferred(); });
    if (target_ == ExportTarget::workspace) {
        exportButton->setTranslation("EXPORT_TO_WORKSPACE");
        exportButton->setIcon("icons/workspace_import.webp", CardIconScale);
        exportButton->setOnClick(cardScope_, [this] { openWorkspacePicker(); });
    } else if (target_ == ExportTarget::file && format_) {
        exportButton->setTranslation("EXPORT_TO_FILE");
        exportButton->setIcon("icons/media_filter_file.webp", CardIconScale);
        exportButton->setOnClick(cardScope_, [this, format = *format_] { openSaveDialog(format); });
    }
}

void PopupExport::fillSelectionList() {
    Shared<gui::Flow> flow = listFlow_.lock();
    if (!flow) return;
    flow->clearChildrenDeferred();
    for (const Uuid& uuid : document_.uuids) {
        const EntityData* entity = document_.findRecord(uuid);
        if (!entity || !entity->entityUuid()) continue;
        addEntityRow({cardScope_, *flow, resolver_, document_, *entity, false, {}});
    }
}

void PopupExport::fillDependencyList() {
    Shared<gui::Flow> flow = depsFlow_.lock();
    if (!flow) return;
    flow->clearChildrenDeferred();
    bool added = false;
    for (const EntityData& entity : document_.records) {
        Optional<Uuid> uuid = entity.uuid();
        if (!entity.entityUuid() || !uuid) continue;
        if (std::find(document_.uuids.begin(), document_.uuids.end(), *uuid) != document_.uuids.end()) continue;
        added = addEntityRow({cardScope_, *flow, resolver_, document_, entity, false, {}}) != nullptr || added;
    }
    if (!added) gui::makeChild<gui::Text>(*flow)->setTranslation("EMPTY");
}

gui::Widget* PopupExport::topWidget() const {
    gui::Window* card = window();
    return card ? card->getTopWidget() : nullptr;
}

void PopupExport::openSaveDialog(FileFormat format) {
    gui::Window* card = window();
    if (!card) return;
    saveDialog_.reset();
    SaveFileDialog::Params dialog;
    if (describeDialogHost_) describeDialogHost_(dialog.host);
    if (!dialog.host.events) {
        gui::Root* root = card->root.get();
        if (!root) return;
        dialog.host.events = root->frameQueue();
    }
    fileTypeFilter(format, dialog.filters, dialog.defaultExtension);
    dialog.title = gui::translatedText(*card, "EXPORT");
    dialog.callback = [this, format, watcher = cardScope_.makeWatcher()](std::string path) {
        // A cancelled dialog answers with no path.
        if (watcher->isValid() && !path.empty()) exportToFile(format, path);
    };
    saveDialog_ = std::make_unique<SaveFileDialog>(dialog);
}

void PopupExport::exportToFile(FileFormat format, const std::string& path) {
    gui::Window* card = window();
    if (!card) return;
    Shared<gui::Widget> hold = card->shared_from_this();
    ExportRequest request{workspace_, items_, {}, format};
    Expected<EmptyType> written = writeFile(path, request);
    if (!written) {
        gui::notifyOnError(*card->getContent(), written.error().message);
        return;
    }
    closeDeferred();
}

void PopupExport::openWorkspacePicker() {
    gui::Widget* top = topWidget();
    if (!top) return;
    workspacePicker_.reset();
    gui::WorkspaceChooserSource source;
    if (describeWorkspaces_) source = describeWorkspaces_();
    source.openWorkspaceDirectory = workspace_->path();
    workspacePicker_ = std::make_unique<gui::WorkspaceChooserMenu>(
        std::move(source), *top, [this, watcher = cardScope_.makeWatcher()](std::string_view path) {
            if (!watcher->isValid()) return;
            co::TaskRunner::spawn(workspace_->taskRunner(), cardScope_, actionOpenWorkspace(std::string(path)));
        });
}

co::Task<void> PopupExport::actionOpenWorkspace(std::string path) {
    gui::Widget* top = topWidget();
    if (!top) co_return;
    Shared<Workspace> target = workspace::makeWorkspace(&workspace_->host(), path);
    // A directory whose database cannot even be opened raises instead of answering; the user gets
    // the same error box either way, and nothing escapes the task.
    workspace::InitDatabaseResult opened;
    try {
        opened = co_await workspace::init(*target, {});
    } catch (const std::exception& error) {
        opened.error = error.what();
    }
    WatcherMaster cleanupScope;
    if (!opened.isOk()) {
        gui::createMessageBox(*top, cardScope_, gui::NotificationTitle::ERROR, opened.message());
        co_await workspace::cleanup(*target, cleanupScope);
        co_return;
    }
    Expected<bool> result = exportToWorkspace({workspace_, target.get(), items_, false});
    if (result && *result) {
        const std::string question = gui::translatedText(*top, "IMPORTER.CONFLICT_IF_YOU_WANT_TO_OVERWRITE");
        const bool overwrite =
            co_await gui::createMessageBoxYesNoCoro(*top, *workspace_->taskRunner(), gui::NotificationTitle::QUESTION, question);
        if (overwrite) result = exportToWorkspace({workspace_, target.get(), items_, true});
    }
    co_await workspace::cleanup(*target, cleanupScope);
    if (!result) {
        gui::notifyOnErrorAlt(*top, result.error().message);
        co_return;
    }
    gui::createMessageBox(*top, cardScope_, gui::NotificationTitle::SUCCESS,
                          gui::translatedText(*top, "EXPORTED_TO_WORKSPACE_SUCCESSFULLY"));
}

}  // namespace exporter3
