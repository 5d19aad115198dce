#pragma once
// What the tagging editor hands to the tag-and-describe window: the event to describe (or none
// for a tag still being created), a time range replacing the event's own, and whether the
// request comes from creating the tag and must open the window whatever the preference says.

#include <utility>

#include "util/optional.h"
#include "workspace/tagging_document/entity_store.h"

namespace categories::tagging {

struct TagAndDescribeRequest {
    Optional<tagging_data::EntityHandle> event;
    Optional<std::pair<float, float>> timeRange;
    bool isNewTag = false;
    // Open the window even when the tag-and-describe mode is off.
    bool force = false;
};

}  // namespace categories::tagging
