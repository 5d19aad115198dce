#pragma once
// ObjectStatesMenu: the presets menu of an editor without a presets box of its own (a menu entry
// opens it). It lists the presets stored for the request's state type and object type and hands
// the chosen, newly entered or default name to the request's save or load callable; the same
// menu as gui::ObjectStatesBox shows under its buttons.
//
// GUI thread only.

#include <string>
#include <string_view>

#include "cards/object_states/object_states_box.h"

namespace gui {

struct ObjectStatesRequest {
    workspace::ObjectStateType stateType = workspace::ObjectStateType::dynamicDrawingObject;
    std::string objectType;
    // Localisation key of the object's name; may be empty.
    std::string displayKey;
    Func<void(std::string_view name)> onSave;
    Func<void(std::string_view name)> onLoad;
    // Empty: a removed preset leaves the store (Workspace::objectStateRemove).
    Func<void(std::string_view name)> onRemove;
    Workspace* workspace = nullptr;
    // Where the menu and the name prompt open.
    Weak<Widget> anchor;
    WatcherMaster* watcherMaster = nullptr;
    // The caller's one open menu: the presets menu replaces it.
    WidgetHandle* menuHolder = nullptr;
    // Where the menu keeps its name prompt.
    ObjectStatesBox::NamePopupSlot* namePopupSlot = nullptr;
};

class ObjectStatesMenu {
public:
    // Nothing without a workspace or a live anchor.
    static void open(ObjectStatesRequest request, WatcherMaster& watchers, bool saveMode);
};

}  // namespace gui
