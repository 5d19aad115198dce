#include "cards/object_states/object_states_box.h"

#include <fmt/format.h>

#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/group_box.h"
#include "util/co/event_queue.h"
#include "workspace/workspace.h"

namespace gui {

namespace {

// A menu row per preset name, ids 1..n, the names as they are stored.
void addNameEntries(ContextMenu& menu, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        ContextMenu::ItemStyle style;
        style.height = 28.0f;
        style.iconColor = {1.0f, 1.0f, 1.0f};
        menu.addButton(static_cast<u32>(i + 1), names[i], false, std::move(style));
    }
}

void openNamePopup(const Shared<ObjectStatesBox>& record) {
    if (!record->namePopupSlot || !record->parent || !record->watcherMaster) return;
    record->namePopupSlot->reset();
    dialogs::PopupEditBox::Params params;
    params.title = "ENTER_NAME";
    params.text = "default";
    params.maxLength = ObjectStatesBox::NameLimit;
    auto popup = std::make_unique<dialogs::PopupEditBox>(*record->parent, std::move(params));
    ObjectStatesBox::NamePopupSlot* slot = record->namePopupSlot;
    Shared<Watcher> owner = record->watcherMaster->makeWatcher();
    // Closing destroys the popup, once its own closing has run.
    popup->onDone = [slot, owner, queue = record->parent->root ? record->parent->root->frameQueue() : nullptr] {
        if (!owner->isValid() || !queue) return;
        queue->post(owner, [slot] { slot->reset(); });
    };
    popup->setOnSubmit(*record->watcherMaster, [record](std::string_view name) {
        if (record->onSave) record->onSave(name);
    });
    *slot = std::move(popup);
}

}  // namespace

void ObjectStatesBox::init(Workspace* ws, WatcherMaster* watchers, const WidgetHandle& ownerMenu,
                           NamePopupSlot* popupSlot) {
    release();
    workspace = ws;
    watcherMaster = watchers;
    menuHandle = ownerMenu;
    namePopupSlot = popupSlot;
}

void ObjectStatesBox::release() {
    objectType.clear();
    displayKey.clear();
    parent = nullptr;
    onSave = nullptr;
    onLoad = nullptr;
    onRemove = nullptr;
    menuHandle = WidgetHandle();
}

void ObjectStatesBox::buildGroupBox(WatcherMaster& watchers, ObjectStatesBox& record) {
    Shared<Widget> parent = record.parent->shared_from_this();
    auto box = makeChild<GroupBox>(*parent, 32.0f);
    box->setTranslation(record.displayKey.empty() ? std::string("GROUP_BOX.STATES")
                                                  : fmt::format("${{GROUP_BOX.STATES}} (${{{}}})", record.displayKey));
    record.parent = box->getContent();
    buildButtons(watchers, record);
}

void ObjectStatesBox::buildButtons(WatcherMaster& watchers, ObjectStatesBox& record) {
    auto shared = std::make_shared<ObjectStatesBox>(std::move(record));
    record.release();
    Shared<Widget> parent = shared->parent->shared_from_this();
    auto grid = makeChild<Grid>(*parent);
    grid->setLayout(2, 1);
    grid->setDimensions({0.0f, 32.0f});
    grid->setSpacing(4.0f);
    grid->setWidthFromParent(0.0f);
    struct ButtonSpec {
        const char* icon;
        const char* label;
        bool save;
    };
    for (const ButtonSpec& spec : {ButtonSpec{"icons/workspace_save.webp", "OBJECT_SETTINGS.SAVE_STATE", true},
                                   ButtonSpec{"icons/workspace_open.webp", "OBJECT_SETTINGS.LOAD_STATE", false}}) {
        auto button = makeChild<Button>(*grid);
        button->setDimensions({96.0f, 32.0f});
        button->setAlign(0);
        button->setIcon(spec.icon, 0.6f);
        button->setTranslation(spec.label);
        button->setOnClick(watchers, [shared, &watchers, save = spec.save] { showMenu(shared, watchers, save); });
    }
}

void ObjectStatesBox::showMenu(const Shared<ObjectStatesBox>& record, WatcherMaster& watchers, bool saveMode) {
    if (!record->workspace || !record->parent) return;
    auto names = std::make_shared<std::vector<std::string>>(
        record->workspace->objectStateNames(record->stateType, record->objectType));
    Shared<ContextMenu> menu = ContextMenu::create(record->menuHandle, *record->parent, std::nullopt);
    addNameEntries(*menu, *names);
    if (saveMode) {
        menu->addIconButton(NewState, "OBJECT_SETTINGS.NEW_STATE", "icons/plus.webp", {});
        menu->addIconButton(SetAsDefault, "SET_AS_DEFAULT", "icons/check.webp", {});
    } else if (!names->empty()) {
        menu->addIconButton(RemoveState, "OBJECT_SETTINGS.REMOVE_STATE", "icons/x.webp", "red");
    }
    if (!saveMode && names->empty()) {
        menu->addIconButton(1, "NO_RESULTS_FOUND", "icons/empty.webp", {});
        menu->setOnSubmit(watchers, [](u32) {});
        return;
    }
    menu->setOnSubmit(watchers, [record, names, &watchers, saveMode, watcher = watchers.makeWatcher()](u32 id) {
        if (watcher->isValid()) onMenuEntry(record, watchers, saveMode, *names, id);
    });
}

void ObjectStatesBox::onMenuEntry(const Shared<ObjectStatesBox>& record, WatcherMaster& watchers, bool saveMode,
                                  const std::vector<std::string>& names, u32 id) {
    if (id == Dismissed) return;
    if (id >= 1 && id <= names.size()) {
        const std::string& name = names[id - 1];
        Func<void(std::string_view)>& action = saveMode ? record->onSave : record->onLoad;
        if (action) action(name);
        return;
    }
    if (id == NewState) {
        openNamePopup(record);
    } else if (id == SetAsDefault) {
        if (record->onSave) record->onSave("default");
    } else if (id == RemoveState) {
        // After this menu has closed: the second menu lists the presets to remove.
        record->workspace->eventQueue()->post(watchers, [record, &watchers, names] {
            if (!record->parent) return;
            Shared<ContextMenu> menu = ContextMenu::create(record->menuHandle, *record->parent, std::nullopt);
            addNameEntries(*menu, names);
            menu->setOnSubmit(watchers, [record, names](u32 chosen) {
                if (chosen >= 1 && chosen <= names.size() && record->onRemove) record->onRemove(names[chosen - 1]);
            });
        });
    }
}

}  // namespace gui
