// The top panel's layout and windows menus: the slot layout of the side panels, further panels in
// windows of their own, and the whole arrangement as a named preset of the workspace.

#include <array>

#include "cards/object_states/object_states_menu.h"
#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/top_menu_slots.h"
#include "gui/menus/context_menu.h"
#include "util/json/object.h"
#include "util/log.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

struct LayoutMenuRow {
    u32 id;
    std::string_view text;
    ListContainerLayout layout;
};

constexpr std::array<LayoutMenuRow, 4> LayoutMenuRows{{
    {1, "1/1", ListContainerLayout::single},
    {2, "2/1", ListContainerLayout::dual},
    {3, "1/2", ListContainerLayout::dualVert},
    {4, "2/2", ListContainerLayout::quad},
}};

constexpr u32 NewWindowEntry = 1;
constexpr u32 SavePresetEntry = 2;
constexpr u32 LoadPresetEntry = 3;
constexpr u32 NativeWindowEntry = 1;
constexpr u32 PopupWindowEntry = 2;

constexpr auto PanelPresetType = workspace::ObjectStateType::listContainers;

gui::ContextMenu::ItemStyle arrangementMenuRow() {
    gui::ContextMenu::ItemStyle style;
    style.height = 28.0f;
    return style;
}

}  // namespace

void TaggingEditorPimpl::showLayoutMenu() {
    gui::Widget* anchor = menuAnchor();
    if (!listContainers_ || !anchor) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(topMenu_->contextMenu, *anchor, std::nullopt);
    for (const LayoutMenuRow& row : LayoutMenuRows) menu->addButton(row.id, row.text, false, arrangementMenuRow());
    menu->setOnSubmit(watcherMaster_, [this](u32 id) {
        if (!listContainers_) return;
        for (const LayoutMenuRow& row : LayoutMenuRows)
            if (row.id == id) listContainers_->setLayout(row.layout);
    });
}

void TaggingEditorPimpl::showWindowsMenu() {
    gui::Widget* anchor = menuAnchor();
    if (!anchor) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(topMenu_->contextMenu, *anchor, std::nullopt);
    menu->addIconButton(NewWindowEntry, "TAGGING.NEW_WINDOW", "icons/detach.webp", {});
    menu->addIconButton(SavePresetEntry, "OBJECT_SETTINGS.SAVE_STATE", "icons/workspace_save.webp", {});
    menu->addIconButton(LoadPresetEntry, "OBJECT_SETTINGS.LOAD_STATE", "icons/workspace_open.webp", {});
    menu->setOnSubmit(watcherMaster_, [this](u32 id) { onWindowsMenuChoice(id); });
}

void TaggingEditorPimpl::onWindowsMenuChoice(u32 id) {
    if (id == NewWindowEntry) {
        showNewWindowMenu();
        return;
    }
    if (id != SavePresetEntry && id != LoadPresetEntry) return;
    gui::Widget* anchor = menuAnchor();
    gui::ObjectStatesRequest request;
    request.stateType = PanelPresetType;
    request.workspace = &workspace_;
    request.anchor = anchor ? anchor->weak_from_this() : Weak<gui::Widget>();
    request.watcherMaster = &watcherMaster_;
    request.menuHolder = &topMenu_->contextMenu;
    request.namePopupSlot = listContainers_ ? &listContainers_->presetNamePopup : nullptr;
    const bool saveMode = id == SavePresetEntry;
    if (saveMode)
        request.onSave = [this](std::string_view name) { savePanelPreset(name); };
    else
        request.onLoad = [this](std::string_view name) { loadPanelPreset(name); };
    gui::ObjectStatesMenu::open(std::move(request), watcherMaster_, saveMode);
}

void TaggingEditorPimpl::showNewWindowMenu() {
    gui::Widget* anchor = menuAnchor();
    if (!listContainers_ || !anchor) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(topMenu_->contextMenu, *anchor, std::nullopt);
    menu->addButton(NativeWindowEntry, "Native window", false, arrangementMenuRow());
    menu->addButton(PopupWindowEntry, "Pop-up window", false, arrangementMenuRow());
    menu->setOnSubmit(watcherMaster_, [this](u32 id) {
        if (!listContainers_) return;
        if (id == NativeWindowEntry) listContainers_->openWindow(true);
        else if (id == PopupWindowEntry) listContainers_->openWindow(false);
    });
}

void TaggingEditorPimpl::savePanelPreset(std::string_view name) {
    if (!listContainers_) return;
    ojson::Object document;
    listContainers_->saveWindows(document);
    listContainers_->saveLayout(document);
    workspace_.objectStateSave(PanelPresetType, "", name, document);
}

void TaggingEditorPimpl::loadPanelPreset(std::string_view name) {
    if (!listContainers_) return;
    ojson::Object document;
    if (!workspace_.objectStateLoad(PanelPresetType, "", name, document)) return;
    listContainers_->loadWindows(document);
    listContainers_->loadLayout(document);
}

}  // namespace categories::tagging
