#pragma once
// How the tagging editor names its events: the document's generation-checked handle, the handle
// that never resolves, and the ordered set of changed events that the per-frame update re-places.
// A handle whose slot was emptied or reused is stale and skipped wherever it turns up.

#include <functional>
#include <set>

#include "util/types.h"
#include "workspace/tagging_document/entity_store.h"

namespace categories::tagging {

// Slot 0xFFFFFFFF, generation 0xFFFFFFFFFFFFFFFF: resolves to nothing. Put into the changed-event
// set it only forces a refresh pass (the reset marker).
inline constexpr tagging_data::EntityHandle InvalidEntityHandle{0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull};

// Generations are unique within a document, so the generation alone is a good hash.
struct EntityHandleHash {
    std::size_t operator()(const tagging_data::EntityHandle& handle) const noexcept {
        return std::hash<u64>{}(handle.generation);
    }
};

// Ordered by generation: events re-place in the order they were made, the reset marker last.
struct HandleByGeneration {
    bool operator()(const tagging_data::EntityHandle& a, const tagging_data::EntityHandle& b) const {
        return a.generation < b.generation;
    }
};

// Unique by generation: marking an event twice keeps one entry.
using ChangedEventSet = std::set<tagging_data::EntityHandle, HandleByGeneration>;

}  // namespace categories::tagging
