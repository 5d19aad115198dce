#include "cards/entity_list/select_entity_popup.h"

#include <algorithm>

#include "cards/entity_list/entity_list_private.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "util/co/task_runner.h"
#include "workspace/workspace.h"

std::string_view selectEntityTitleKey(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
        case EntityKind::Label: return "ACTIONS.SELECT_LABEL";
        case EntityKind::Match: return "ACTIONS.SELECT_MATCH";
        case EntityKind::Player: return "ACTIONS.SELECT_PLAYER";
        case EntityKind::Tag: return "ACTIONS.SELECT_TAG";
        case EntityKind::Tagging: return "ACTIONS.SELECT_TAGGING";
        case EntityKind::Team: return "SELECT_TEAM";
        default: return {};
    }
}

SelectEntityPopup::SelectEntityPopup(gui::Widget& parent, EntitySelectParams params) : params_(std::move(params)) {
    gui::WindowParams window;
    window.title = selectEntityTitleKey(params_.kind);
    window.size = Vec2f{956.0f, 500.0f};
    window.keepCentred = true;
    gui::Widget& content = open(parent, window, gui::PopupOptions{true, true});

    Shared<gui::Split> split = gui::makeChild<gui::Split>(content, gui::SplitMode::Stretch);
    split->setVertical();
    split->setWidthFromParent(0.0f);
    split->setHeightFromParent(0.0f);
    split->setFromEnd(true);
    split->setSplitPos(-42.0f);

    Shared<gui::Flow> bar = gui::makeChild<gui::Flow>(*split->getSecond());
    bar->setDirection(gui::FlowDirection::Right);
    bar->setAlignHoriz(gui::AlignHoriz::Right);
    bar->setSpacing(8.0f);
    bar->setMargin(4.0f);
    Shared<gui::Button> confirmButton = gui::makeChild<gui::Button>(*bar);
    confirmButton->setIcon("icons/check_accent.webp", 0.5f);
    confirmButton->setAccent(true);
    confirmButton->setAlign(0);
    confirmButton->setHeightFromParent(0.0f);
    confirmButton->setAutoWidth(true);
    confirmButton->setTranslation("CONFIRM");
    confirmButton_ = confirmButton.get();

    EntityList::Params listParams;
    listParams.workspace = params_.workspace;
    listParams.parent = split->getFirst().get();
    listParams.disableMenus = params_.pickOnly;
    listParams.allowImportExport = true;
    listParams.allowCreate = true;
    listParams.multiSelect = static_cast<bool>(params_.onPickMany);
    listParams.setKind(params_.kind);
    listParams.idFilter = params_.allowedIds;
    listParams.onActivate = [this](const EntityId&) { confirmSelection(); };
    list_ = EntityList::create(std::move(listParams));
    list_.focusSearch();

    EntityList::Signals& signals = list_.signals();
    signals.selected.subscribe(watchers_, [this](const EntityId&) { updateConfirmEnabled(); });
    signals.deselected.subscribe(watchers_, [this](const EntityId&) { updateConfirmEnabled(); });
    signals.selectionCleared.subscribe(watchers_, [this] { updateConfirmEnabled(); });
    signals.doubleClicked.subscribe(watchers_, [this](const EntityId& id) { confirmOne(id); });
    confirmButton_->setOnClick(watchers_, [this] { confirmSelection(); });
    updateConfirmEnabled();
}

SelectEntityPopup::~SelectEntityPopup() {
    // The list first, then the callables; the watchers end before the base removes the window.
    EntityList::destroy(list_);
    watchers_.cancelAll();
}

void SelectEntityPopup::confirm(std::vector<EntityId> ids) {
    if (ids.empty()) return;
    if (params_.onPick) params_.onPick(ids.front());
    if (params_.onPickMany) params_.onPickMany(ids);
    // Not inside the button's or the list's callback: the popup closes on the runner's next turn.
    params_.workspace->taskRunner()->impl().eventQueue.post(watchers_, [this] { close(); });
}

void SelectEntityPopup::confirmOne(const EntityId& id) { confirm({id}); }

void SelectEntityPopup::confirmSelection() {
    const std::unordered_set<EntityId>& selection = list_.selection();
    std::vector<EntityId> ids;
    ids.reserve(selection.size());
    // The list's order, so that callers get the entities as the user sees them.
    for (const EntityList::ItemSlot& slot : list_.state().itemRecords) {
        const EntityId& id = slot.record.id;
        if (slot.live && selection.contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    for (const EntityId& id : selection) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    confirm(std::move(ids));
}

void SelectEntityPopup::updateConfirmEnabled() {
    if (confirmButton_) confirmButton_->setEnabled(!list_.selection().empty());
}

void SelectEntityPopup::onClose() {
    if (params_.onClose) params_.onClose();
}

uniqptr<SelectEntityPopup> showSelectEntityPopup(gui::Widget& parent, EntitySelectParams params) {
    return std::make_unique<SelectEntityPopup>(parent, std::move(params));
}
