#pragma once
// The captions of a tagged instance's cell in the grouped and the chronological tag lists, from
// the event's description (buildTaggingEventHint, cards/export3/tagging_event_hint.h).

#include <string>

#include "workspace/tagging_document/tagging_types.h"

struct TaggingEventHint;

namespace categories::tagging {

// The grouped list: time range, team, and " + n" for n known players.
std::string tagCellText(const tagging_data::TagEntity& event, const TaggingEventHint& hint);
// The chronological list shows the tag's name beside it, so no team: time range and " + n".
std::string chronologicalCellText(const tagging_data::TagEntity& event, const TaggingEventHint& hint);

}  // namespace categories::tagging
