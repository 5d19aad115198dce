#include <gtest/gtest.h>

#include <map>

#include "categories/tagging/tag_list_texts.h"

namespace {

using namespace categories::tagging;

// Names of two known players, a known team and one known label; everything else is unknown.
struct TagListTextsFixture : ::testing::Test {
    Uuid ana = Uuid::random(), ben = Uuid::random(), stranger = Uuid::random();
    Uuid home = Uuid::random(), away = Uuid::random();
    Uuid leftFoot = Uuid::random(), unknownLabel = Uuid::random();
    std::map<Uuid, std::string> names{{ana, "Ana"}, {ben, "Ben"}, {home, "Home"}};
    EventNameResolvers resolvers{
        .label = [this](const tagging_data::LabelRef& label) -> Optional<std::string> {
            if (label.uuid != leftFoot) return {};
            return label.metadata.empty() ? std::string("Left foot") : "Left foot: " + label.metadata;
        },
        .player = [this](const Uuid& uuid) { return lookup(uuid); },
        .team = [this](const Uuid& uuid) { return lookup(uuid); }};

    Optional<std::string> lookup(const Uuid& uuid) {
        auto it = names.find(uuid);
        return it == names.end() ? Optional<std::string>{} : Optional<std::string>(it->second);
    }
    tagging_data::TagEntity event(std::vector<Uuid> players, Optional<Uuid> team,
                                  std::vector<tagging_data::LabelRef> labels) {
        tagging_data::TagEntity made;
        made.timeStart = 65.0f;
        made.timeEnd = 70.0f;
        made.players = std::move(players);
        made.team = team;
        made.labels = std::move(labels);
        return made;
    }
};

TEST_F(TagListTextsFixture, SummaryAndCellTexts) {
    struct Case {
        const char* name;
        tagging_data::TagEntity event;
        std::string labels, team, players;
        std::string cell, chronological;
    };
    const Case cases[] = {
        {"bare", event({}, {}, {}), "", "", "", "1:05 - 1:10", "1:05 - 1:10"},
        {"players, one unknown", event({ana, stranger, ben}, {}, {}), "", "", "[Ana][Ben]", "1:05 - 1:10 + 2",
         "1:05 - 1:10 + 2"},
        {"known team", event({}, home, {}), "", " -Home- ", "", "1:05 - 1:10 -Home- ", "1:05 - 1:10"},
        {"unknown team", event({}, away, {}), "", "", "", "1:05 - 1:10", "1:05 - 1:10"},
        // An unknown label keeps its separator.
        {"labels", event({}, {}, {{unknownLabel, ""}, {leftFoot, "x"}}), " - , Left foot: x", "", "",
         "1:05 - 1:10", "1:05 - 1:10"},
        {"only unknown labels", event({}, {}, {{unknownLabel, ""}}), "", "", "", "1:05 - 1:10", "1:05 - 1:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TaggingEventSummary summary = summarizeTaggingEvent(c.event, resolvers);
        EXPECT_EQ(summary.labels, c.labels);
        EXPECT_EQ(summary.team, c.team);
        EXPECT_EQ(summary.players, c.players);
        EXPECT_EQ(summary.teamCount, c.team.empty() ? 0 : 1);
        EXPECT_EQ(tagCellText(c.event, summary), c.cell);
        EXPECT_EQ(chronologicalCellText(c.event, summary), c.chronological);
    }
}

}  // namespace
