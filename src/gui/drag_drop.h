#pragma once
// Drag and drop of widgets. A source starts a drag that carries a JSON payload tagged with a
// payload type; drop targets are widgets registered with their root for one type. While the drag
// lasts a copy of the dragged item floats after the pointer on a damped spring, tilting and
// growing a little with its speed; the source is outlined in yellow, every target of the type in
// green, and the floating copy's border turns green over a target. Releasing the button hands the
// payload to every target of the type under the pointer and ends the drag.
//
// Payload types are compared byte by byte; callers derive them from a name (Uuid::fromName).

#include <functional>

#include "gui/drag_drop_registry.h"
#include "gui/widget.h"
#include "util/json/object.h"
#include "util/types.h"
#include "util/uuid.h"

class WatcherMaster;

namespace gui {

class Button;
struct DragState;

// JSON objects do not move, so the request is handed over by reference and its payload's members
// are taken.
struct DragRequest {
    // The pointer listener of the drag lives while this owner does.
    WatcherMaster* owner = nullptr;
    // Not owned; its position and size give the floating copy's start and size.
    Widget* source = nullptr;
    Uuid type{};
    ojson::Object payload{};
    // Called once, at once, with the container the caller builds the floating copy in.
    Func<void(Widget&)> buildPreview{};
};

struct DropTargetRequest {
    // Not owned: the registration ends when the target is destroyed or its children cleared.
    Widget* target = nullptr;
    Uuid type{};
    DropMargins margins{};
    Func<void(const ojson::Object&)> onDrop{};
};

// Starts a drag. Raises std::bad_weak_ptr when the source or its top widget is not owned by a
// shared pointer.
void startDrag(DragRequest&& request);
// Registers a drop target. Raises std::bad_weak_ptr, registering nothing, when the target is not
// owned by a shared pointer.
void addDropTarget(DropTargetRequest request);
// Shows the move cursor while the pointer is over the handle.
void setDragCursorOnHover(WatcherMaster& owner, Button& handle);
// Calls fn with every target of the drag's type whose widened rectangle holds the point, in slot
// order.
void forEachDropTargetAt(const DragState& state, const std::function<void(const DropTargetRecord&)>& fn,
                         Vec2f point);

}  // namespace gui
