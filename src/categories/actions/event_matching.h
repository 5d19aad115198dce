#pragma once
// The test of one tagged event against the actions screen's filters, and the results it yields:
// one for the tagging's own video and one per attached camera angle. Chips of one kind are
// alternatives (any of them), kinds are all required, every label of the label grid is required,
// and the search text must occur in the event's comment, caseless.

#include <string>
#include <unordered_set>
#include <vector>

#include "categories/actions/action_result.h"
#include "util/uuid.h"
#include "workspace/tagging_document/tagging_types.h"

class EntityCache;

namespace db {
class TaggingData;
}

// The filters of one search, made once per tagging.
struct EventFilterSet {
    std::vector<Uuid> tagFilters;
    std::vector<Uuid> playerFilters;
    std::vector<Uuid> labelFilters;
    std::vector<Uuid> teamFilters;
    const std::unordered_set<Uuid>* labelFilter = nullptr;
    // UTF-8, already trimmed; empty matches every event.
    std::string searchText;
    Shared<db::TaggingData> tagging;
    Uuid mediaUuid;
};

// Whether the event passes every filter of the set.
bool eventPasses(const EventFilterSet& filters, const tagging_data::TagEntity& event);

// Tests the event and appends its results to `results` when it passes. An event whose tag the
// workspace no longer has yields nothing: its cell and jobs would have no tag to show.
void matchEvent(const EventFilterSet& filters, EntityCache& cache, i32 eventIndex, i64 eventId,
                const tagging_data::TagEntity& event, ActionResultList& results);
