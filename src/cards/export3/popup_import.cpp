#include "cards/export3/popup_import.h"

#include <algorithm>

#include "cards/export3/entity_row.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/export3/import.h"
#include "workspace/tagging_document/tagging_data.h"

namespace exporter3 {

namespace {

constexpr const char* ImportLayout = "layouts/card/export3_import.xml";

}  // namespace

bool EntityUuidOrder::operator()(const EntityUuid& a, const EntityUuid& b) const {
    if (a.kind() != b.kind()) return static_cast<u32>(a.kind()) < static_cast<u32>(b.kind());
    return a.uuid() < b.uuid();
}

gui::LayoutContract popupImportLayoutContract() {
    return {ImportLayout,
            {{"but_cancel", gui::WidgetType::Button},
             {"but_confirm", gui::WidgetType::Button},
             {"cb_overwrite", gui::WidgetType::CheckBox},
             {"flow_list", gui::WidgetType::Flow},
             {"flow_deps", gui::WidgetType::Flow}}};
}

void PopupImport::open(OpenParams params) {
    if (!params.parent || !params.workspace || !params.slot) return;
    Expected<Selection> read = readDocumentFile(params.path);
    if (!read) {
        gui::notifyOnErrorAlt(*params.parent, read.error().message, "Failed to import file");
        return;
    }
    uniqptr<PopupImport>* slot = params.slot;
    { uniqptr<PopupImport> previous = std::move(*slot); }
    uniqptr<PopupImport> card(new PopupImport(*params.parent, *params.workspace, std::move(*read),
                                              params.taggingTarget, std::move(params.onImported)));
    if (params.ownerWatcherMaster) {
        card->onDone = [slot, watcher = params.ownerWatcherMaster->makeWatcher()] {
            if (!watcher->isValid()) return;
            uniqptr<PopupImport> closing = std::move(*slot);
        };
    }
    *slot = std::move(card);
}

PopupImport::PopupImport(gui::Widget& parent, Workspace& workspace, Selection document,
                         db::TaggingData* taggingTarget, Func<void()> onImported)
    : workspace_(&workspace),
      document_(std::move(document)),
      taggingTarget_(taggingTarget),
      resolver_({}, &document_, nullptr),
      onImported_(std::move(onImported)) {
    gui::WindowParams windowParams;
    windowParams.title = "IMPORT";
    windowParams.size = Vec2f{500.0f, 400.0f};
    windowParams.placeAtMouse = true;
    windowParams.resizable = true;
    gui::Widget& content = gui::Popup::open(parent, windowParams, gui::PopupOptions{});
    gui::XmlLayout layout = gui::loadLayout(content, ImportLayout);
    Shared<gui::Button> cancel = layout.get<gui::Button>("but_cancel");
    Shared<gui::Button> confirm = layout.get<gui::Button>("but_confirm");
    Shared<gui::CheckBox> overwriteBox = layout.get<gui::CheckBox>("cb_overwrite");
    listFlow_ = layout.get<gui::Flow>("flow_list");
    depsFlow_ = layout.get<gui::Flow>("flow_deps");
    confirmButton_ = confirm;
    overwriteBox_ = overwriteBox;

    for (const Uuid& root : document_.uuids) {
        const EntityData* entity = document_.findRecord(root);
        if (!entity) continue;
        if (Optional<EntityUuid> uuid = entity->entityUuid()) selection_.insert(*uuid);
    }
    gui::bindCheckBox(*overwriteBox, watcherMaster, overwrite_);
    rebuildList();
    rebuildDependencies();
    cancel->setOnClick(watcherMaster, [this] { closeDeferred(); });
    confirm->setOnClick(watcherMaster, [this] { actionConfirm(); });
}

PopupImport::~PopupImport() = default;

void PopupImport::rebuildList() {
    Shared<gui::Flow> flow = listFlow_.lock();
    if (!flow) return;
    flow->clearChildrenDeferred();
    for (const Uuid& root : document_.uuids) {
        const EntityData* entity = document_.findRecord(root);
        if (!entity) continue;
        Optional<EntityUuid> uuid = entity->entityUuid();
        if (!uuid) continue;
        addEntityRow({watcherMaster, *flow, resolver_, document_, *entity, selection_.contains(*uuid),
                      [this](const EntityData& toggled, bool checked) { onEntityToggled(toggled, checked); }});
    }
}

void PopupImport::onEntityToggled(const EntityData& entity, bool checked) {
    Optional<EntityUuid> uuid = entity.entityUuid();
    if (!uuid) return;
    if (checked)
        selection_.insert(*uuid);
    else if (selection_.erase(*uuid) == 0)
        return;
    rebuildDependencies();
}

void PopupImport::rebuildDependencies() {
    Shared<gui::Flow> flow = depsFlow_.lock();
    if (!flow) return;
    flow->clearChildrenDeferred();
    EntitySource resolver({}, &document_, nullptr);
    DependencyList list;
    for (const EntityUuid& uuid : selection_) collectWithDependencies(resolver, list, uuid);
    bool added = false;
    for (const EntityUuid& entry : list.entries()) {
        if (std::find(document_.uuids.begin(), document_.uuids.end(), entry.uuid()) != document_.uuids.end()) continue;
        const EntityData* entity = document_.findRecord(entry.uuid());
        if (!entity) continue;
        added = addEntityRow({watcherMaster, *flow, resolver_, document_, *entity, false, {}}) != nullptr || added;
    }
    if (!added) gui::makeChild<gui::Text>(*flow)->setTranslation("EMPTY");
}

void PopupImport::actionConfirm() {
    gui::Window* card = window();
    if (!card) return;
    // The open tagging takes the file's taggings only once the whole import has succeeded: a
    // failure part way must leave it as unchanged as the workspace.
    std::vector<db::TaggingData> taggings;
    ImportRequest request;
    request.selection = &document_;
    request.chosen.assign(selection_.begin(), selection_.end());
    request.workspace = workspace_;
    request.overwrite = overwrite_.value;
    if (taggingTarget_) request.taggingHandler = [&taggings](db::TaggingData& tagging) { taggings.push_back(tagging); };
    Expected<bool> result = importDocument(request);
    if (!result) {
        gui::notifyOnError(*card->getContent(), result.error().message);
        return;
    }
    for (const db::TaggingData& tagging : taggings) taggingTarget_->appendEntitiesFrom(tagging, 0.0f);
    if (onImported_) onImported_();
    closeDeferred();
}

}  // namespace exporter3
