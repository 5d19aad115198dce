#include "categories/tagging/tag_list_texts.h"

#include <fmt/format.h>

#include "cards/export3/tagging_event_hint.h"

#include "util/str/value_text.h"

namespace categories::tagging {

namespace {

std::string withPlayerCount(std::string text, i32 playerCount) {
    if (playerCount != 0) text += fmt::format(" + {}", playerCount);
    return text;
}

}  // namespace

std::string tagCellText(const tagging_data::TagEntity& event, const TaggingEventHint& hint) {
    return withPlayerCount(str::formatTimeRange(event.timeStart, event.timeEnd, false) + hint.team, hint.playerCount);
}

std::string chronologicalCellText(const tagging_data::TagEntity& event, const TaggingEventHint& hint) {
    return withPlayerCount(str::formatTimeRange(event.timeStart, event.timeEnd, false), hint.playerCount);
}

}  // namespace categories::tagging
