#pragma once
// The texts of a tagged instance in the tag list: the short summary of its labels, team and
// players, and the caption of its cell in the grouped and the chronological lists. Names come
// from resolvers so that the texts do not depend on where the names are cached.

#include <functional>
#include <string>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/tagging_document/tagging_types.h"

namespace categories::tagging {

struct EventNameResolvers {
    // "name" or "name: value"; none when the label is unknown.
    std::function<Optional<std::string>(const tagging_data::LabelRef&)> label;
    std::function<Optional<std::string>(const Uuid&)> player;
    std::function<Optional<std::string>(const Uuid&)> team;
};

struct TaggingEventSummary {
    // " - a, b" or empty.
    std::string labels;
    // " -name- " or empty.
    std::string team;
    // "[a][b]" of the players with a name.
    std::string players;
    i32 teamCount = 0;
    i32 playerCount = 0;
};

// Unknown players and teams are left out; an unknown label keeps its place as an empty piece.
TaggingEventSummary summarizeTaggingEvent(const tagging_data::TagEntity& event, const EventNameResolvers& names);

// The grouped list: time range, team, and " + n" for n known players.
std::string tagCellText(const tagging_data::TagEntity& event, const TaggingEventSummary& summary);
// The chronological list shows the tag's name beside it, so no team: time range and " + n".
std::string chronologicalCellText(const tagging_data::TagEntity& event, const TaggingEventSummary& summary);

}  // namespace categories::tagging
