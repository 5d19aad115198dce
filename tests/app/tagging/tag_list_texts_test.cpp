#include <gtest/gtest.h>

#include "cards/export3/tagging_event_hint.h"
#include "categories/tagging/tag_list_texts.h"

namespace {

using namespace categories::tagging;

tagging_data::TagEntity event() {
    tagging_data::TagEntity made;
    made.timeStart = 65.0f;
    made.timeEnd = 70.0f;
    return made;
}

TaggingEventHint summary(std::string labels, std::string team, std::string players, i32 teamCount, i32 playerCount) {
    TaggingEventHint made;
    made.labels = std::move(labels);
    made.team = std::move(team);
    made.players = std::move(players);
    made.teamCount = teamCount;
    made.playerCount = playerCount;
    return made;
}

// The descriptions themselves are the export cards' (tagging_event_hint_test); these are the captions.
TEST(TagListTexts, CellTexts) {
    struct Case {
        const char* name;
        TaggingEventHint summary;
        std::string cell, chronological;
    };
    const Case cases[] = {
        {"bare", summary("", "", "", 0, 0), "1:05 - 1:10", "1:05 - 1:10"},
        {"two known players", summary("", "", "[Ana][Ben]", 0, 2), "1:05 - 1:10 + 2", "1:05 - 1:10 + 2"},
        {"known team", summary("", " -Home- ", "", 1, 0), "1:05 - 1:10 -Home- ", "1:05 - 1:10"},
        {"labels only", summary(" - , Left foot: x", "", "", 0, 0), "1:05 - 1:10", "1:05 - 1:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tagCellText(event(), c.summary), c.cell);
        EXPECT_EQ(chronologicalCellText(event(), c.summary), c.chronological);
    }
}

}  // namespace
