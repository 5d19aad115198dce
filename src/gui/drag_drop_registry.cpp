#include "gui/drag_drop_registry.h"

#include <algorithm>

#include "gui/widget.h"

namespace gui {

DropTargetRegistry::Registration DropTargetRegistry::add(Uuid type, Widget* target, Widget* overlay,
                                                         DropMargins margins, DropCallback onDrop) {
    const u64 id = ++lastId_;
    auto freeSlot = std::find_if(records_.begin(), records_.end(), [](const DropTargetRecord& r) { return !r.active; });
    if (freeSlot == records_.end()) freeSlot = records_.insert(records_.end(), DropTargetRecord{});
    *freeSlot = DropTargetRecord{type, target, overlay, margins, std::move(onDrop), id, true};
    ++activeCount_;
    return {static_cast<u32>(freeSlot - records_.begin()), id};
}

void DropTargetRegistry::remove(Registration registration) {
    if (registration.slot >= records_.size()) return;
    DropTargetRecord& record = records_[registration.slot];
    if (!record.active || record.id != registration.id) return;
    record.onDrop = nullptr;
    record.active = false;
    record.target = nullptr;
    record.overlay = nullptr;
    while (!records_.empty() && !records_.back().active) records_.pop_back();
    --activeCount_;
}

void forEachDropTarget(const DropTargetRegistry& registry, const Uuid& type,
                       const std::function<void(const DropTargetRecord&)>& fn) {
    // Indexed: a callback may register or end targets.
    for (std::size_t i = 0; i < registry.records().size(); ++i) {
        const DropTargetRecord& record = registry.records()[i];
        if (record.active && record.type == type) fn(record);
    }
}

Vec4f dropTargetRect(const DropTargetRecord& record) {
    if (!record.target) return {};
    const Vec2f at = record.target->getAbsolutePosition();
    const Vec2f size = record.target->dimensions;
    const DropMargins& m = record.margins;
    return {at.x - m.left, at.y - m.top, m.left + size.x + m.right, m.top + size.y + m.bottom};
}

bool dropTargetHit(const DropTargetRecord& record, Vec2f point) {
    if (!record.target) return false;
    const Vec4f r = dropTargetRect(record);
    return point.x >= r.x && point.x <= r.x + r.z && point.y >= r.y && point.y <= r.y + r.w;
}

}  // namespace gui
