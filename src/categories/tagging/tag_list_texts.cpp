#include "categories/tagging/tag_list_texts.h"

#include <fmt/format.h>

#include "util/str/value_text.h"

namespace categories::tagging {

namespace {

std::string withPlayerCount(std::string text, i32 playerCount) {
    if (playerCount != 0) text += fmt::format(" + {}", playerCount);
    return text;
}

}  // namespace

TaggingEventSummary summarizeTaggingEvent(const tagging_data::TagEntity& event, const EventNameResolvers& names) {
    TaggingEventSummary summary;
    std::string joined;
    for (std::size_t i = 0; i < event.labels.size(); ++i) {
        if (names.label)
            if (Optional<std::string> piece = names.label(event.labels[i])) joined += *piece;
        if (i + 1 < event.labels.size()) joined += ", ";
    }
    if (!joined.empty()) summary.labels = fmt::format(" - {}", joined);

    for (const Uuid& player : event.players) {
        Optional<std::string> name = names.player ? names.player(player) : Optional<std::string>{};
        if (!name) continue;
        summary.players += fmt::format("[{}]", *name);
        ++summary.playerCount;
    }
    if (event.team && names.team) {
        if (Optional<std::string> name = names.team(*event.team)) {
            summary.team = fmt::format(" -{}- ", *name);
            summary.teamCount = 1;
        }
    }
    return summary;
}

std::string tagCellText(const tagging_data::TagEntity& event, const TaggingEventSummary& summary) {
    return withPlayerCount(str::formatTimeRange(event.timeStart, event.timeEnd, false) + summary.team,
                           summary.playerCount);
}

std::string chronologicalCellText(const tagging_data::TagEntity& event, const TaggingEventSummary& summary) {
    return withPlayerCount(str::formatTimeRange(event.timeStart, event.timeEnd, false), summary.playerCount);
}

}  // namespace categories::tagging
