#pragma once
// The tagging editor's two-way index between the bars of its timeline (known by owner keys) and
// the events of its tagging (known by handles). Owner keys are handed out from 1 on and never
// again during the index's life, also across a clear, so that a key seen before a rebuild of the
// timeline never names another event later. The index does not resolve handles: callers pass
// handles of live events and check entityOf for null.

#include <unordered_map>

#include "categories/tagging/event_handles.h"
#include "util/types.h"

class Timeline;
struct TimelineEntity;

namespace db {
class TaggingData;
}

namespace categories::tagging {

class EntityEventIndex {
public:
    // Kept for the manual new-tag gesture's placeholder bar; never handed out here.
    static constexpr u64 PlaceholderKey = 0xFFFFFFFFFFFFFFFEull;

    EntityEventIndex(Timeline& timeline, db::TaggingData& document);

    // The event's bar, made (under a new owner key) when it has none yet.
    TimelineEntity* entityFor(tagging_data::EntityHandle handle);
    // Null when the event has no bar.
    TimelineEntity* entityOf(tagging_data::EntityHandle handle) const;
    // InvalidEntityHandle for a key never handed out.
    tagging_data::EntityHandle handleOf(u64 ownerKey) const;
    // Takes the event's bar off the timeline and marks the document changed; nothing for an
    // unknown handle.
    void remove(tagging_data::EntityHandle handle);
    // Forgets every entry; the key counter keeps its value.
    void clear();

    std::size_t size() const { return entityByHandle_.size(); }
    u64 lastKey() const { return keyCounter_; }

private:
    Timeline& timeline_;
    db::TaggingData& document_;
    std::unordered_map<u64, tagging_data::EntityHandle> handleByKey_;
    std::unordered_map<tagging_data::EntityHandle, u64, EntityHandleHash> keyByHandle_;
    std::unordered_map<tagging_data::EntityHandle, TimelineEntity*, EntityHandleHash> entityByHandle_;
    u64 keyCounter_ = 0;
};

}  // namespace categories::tagging
