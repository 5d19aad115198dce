#pragma once
// gui::ObjectStatesBox: the save and load buttons through which a settings panel keeps named
// presets of its object's settings in the workspace. Save offers the existing presets (chosen:
// overwritten), a new name and "set as default"; load offers the presets and their removal. The
// box only lists the names; the owner's three callbacks store, apply and delete a preset.
//
//   gui::ObjectStatesBox box;
//   box.init(&workspace, &watchers_, menu_, &namePopup_);
//   box.stateType = workspace::ObjectStateType::burnoutText;
//   box.parent = flow.get();
//   box.onSave = [this](std::string_view name) { ... };  // onLoad, onRemove likewise
//   gui::ObjectStatesBox::buildButtons(watchers_, box);
//
// GUI thread only.

#include <string>
#include <string_view>

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/object_states.h"

class Workspace;

namespace dialogs {
class PopupEditBox;
}

namespace gui {

class Widget;

class ObjectStatesBox {
public:
    // Entry ids of the states menu; 1..n are the presets in the store's order.
    static constexpr u32 Dismissed = 0;
    static constexpr u32 NewState = 10000;
    static constexpr u32 RemoveState = 10001;
    static constexpr u32 SetAsDefault = 10002;
    static constexpr u32 NameLimit = 300;

    using NamePopupSlot = uniqptr<dialogs::PopupEditBox>;

    workspace::ObjectStateType stateType = workspace::ObjectStateType::dynamicDrawingObject;
    std::string objectType;
    // Localisation key of the object's name in the group box header; may be empty.
    std::string displayKey;
    // Where the box is built; menus are anchored at it and the name popup opens over it.
    Widget* parent = nullptr;
    Func<void(std::string_view name)> onSave;
    Func<void(std::string_view name)> onLoad;
    Func<void(std::string_view name)> onRemove;
    Workspace* workspace = nullptr;
    // Refers to the open states menu: a new menu closes the one it refers to.
    WidgetHandle menuHandle;
    WatcherMaster* watcherMaster = nullptr;
    NamePopupSlot* namePopupSlot = nullptr;

    void init(Workspace* ws, WatcherMaster* watchers, const WidgetHandle& ownerMenu, NamePopupSlot* popupSlot);
    // Empties the record (callbacks, texts, menu handle).
    void release();

    // A group box headed "GROUP_BOX.STATES" (with the object's name) holding the two buttons.
    static void buildGroupBox(WatcherMaster& watchers, ObjectStatesBox& record);
    // The two buttons in the record's parent; the record is moved out (left empty).
    static void buildButtons(WatcherMaster& watchers, ObjectStatesBox& record);
    // Opens the states menu at the pointer, in save or load mode.
    static void showMenu(const Shared<ObjectStatesBox>& record, WatcherMaster& watchers, bool saveMode);
    // What a chosen entry does (the menu's answer).
    static void onMenuEntry(const Shared<ObjectStatesBox>& record, WatcherMaster& watchers, bool saveMode,
                            const std::vector<std::string>& names, u32 id);
};

}  // namespace gui
