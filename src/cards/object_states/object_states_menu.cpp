#include "cards/object_states/object_states_menu.h"

#include "workspace/workspace.h"

namespace gui {

void ObjectStatesMenu::open(ObjectStatesRequest request, WatcherMaster& watchers, bool saveMode) {
    Shared<Widget> anchor = request.anchor.lock();
    if (!request.workspace || !anchor) return;
    auto record = std::make_shared<ObjectStatesBox>();
    record->init(request.workspace, request.watcherMaster ? request.watcherMaster : &watchers,
                 request.menuHolder ? *request.menuHolder : WidgetHandle(), request.namePopupSlot);
    record->stateType = request.stateType;
    record->objectType = std::move(request.objectType);
    record->displayKey = std::move(request.displayKey);
    record->parent = anchor.get();
    record->onSave = std::move(request.onSave);
    record->onLoad = std::move(request.onLoad);
    record->onRemove = std::move(request.onRemove);
    if (!record->onRemove) {
        record->onRemove = [ws = request.workspace, type = record->stateType,
                            objectType = record->objectType](std::string_view name) {
            ws->objectStateRemove(type, objectType, name);
        };
    }
    ObjectStatesBox::showMenu(record, watchers, saveMode);
    if (request.menuHolder) *request.menuHolder = record->menuHandle;
}

}  // namespace gui
