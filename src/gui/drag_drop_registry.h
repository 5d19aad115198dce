#pragma once
// The drop targets of one root: widgets that accept dragged payloads of one type. A record lives
// in a slot from its registration until its target's overlay child is destroyed; freed slots are
// reused first and free slots at the end are trimmed, so the list stays as short as the number
// of live targets. Ids grow with every registration, so a late unregistration of a slot that has
// been reused since does nothing.

#include <functional>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"
#include "util/uuid.h"

namespace ojson {
class Object;
}

namespace gui {

class Widget;

// How far a target's hit area and highlight reach beyond its rectangle on each side.
struct DropMargins {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

using DropCallback = std::function<void(const ojson::Object&)>;

struct DropTargetRecord {
    Uuid type;
    // Not owned: the record ends when the overlay (a child of the target) is destroyed.
    Widget* target = nullptr;
    Widget* overlay = nullptr;
    DropMargins margins;
    DropCallback onDrop;
    u64 id = 0;
    bool active = false;
};

class DropTargetRegistry {
public:
    struct Registration {
        u32 slot = 0;
        u64 id = 0;
    };

    // Fills the first free slot, or appends one.
    Registration add(Uuid type, Widget* target, Widget* overlay, DropMargins margins, DropCallback onDrop);
    // Ends the registration when the slot still holds it (same id, active); otherwise nothing.
    void remove(Registration registration);

    const std::vector<DropTargetRecord>& records() const { return records_; }
    u32 activeCount() const { return activeCount_; }
    u64 lastId() const { return lastId_; }

private:
    std::vector<DropTargetRecord> records_;
    u32 activeCount_ = 0;
    u64 lastId_ = 0;
};

// Calls fn with every active record of the type, in slot order.
void forEachDropTarget(const DropTargetRegistry& registry, const Uuid& type,
                       const std::function<void(const DropTargetRecord&)>& fn);
// (x, y, width, height): the target's absolute rectangle widened by the margins.
Vec4f dropTargetRect(const DropTargetRecord& record);
// Whether the point lies in the widened rectangle, edges included.
bool dropTargetHit(const DropTargetRecord& record, Vec2f point);

}  // namespace gui
