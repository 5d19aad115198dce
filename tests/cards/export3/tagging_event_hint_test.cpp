// The texts and the tooltip rows of one tagged event, answered through an entity cache over a
// workspace with a tag, three labels, a team, a nameless team and two players.

#include "cards/entity_list/entity_cache.h"
#include "cards/export3/export3_test_support.h"
#include "cards/export3/tagging_event_hint.h"
#include "gui/widgets/image.h"
#include "workspace/labels.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using export3_test::texts;

class TaggingEventHintTest : public export3_test::CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        tag = saveTag(*wsA, "Shot", {1.0f, 0.0f, 0.0f});
        labelA = saveLabel("Zone");
        labelB = saveLabel("Fast");
        labelC = saveLabel("Left");
        team = saveTeam(*wsA, "Tigers");
        nameless = saveTeam(*wsA, "");
        p = savePlayer(*wsA, "P");
        q = savePlayer(*wsA, "Q");
        cache.emplace(EntityCache::create(*wsA));
        event.tag = tag.uuid;
    }
    void TearDown() override {
        cache.reset();
        CardFixture::TearDown();
    }

    db::LabelData saveLabel(const std::string& name) {
        db::LabelData label;
        label.name = name;
        label.color = {0.0f, 1.0f, 0.0f};
        EXPECT_TRUE(workspace::labelSave(*wsA, label));
        return label;
    }

    // The rows' texts as the tooltip lays them out.
    std::vector<std::string> hintRows(const TaggingEventHint& hint) {
        Shared<gui_test::TestWidget> box = add(*root, {0, 0}, {400, 400});
        fillTaggingEventHint(*hint.content, *box);
        std::vector<std::string> rows = texts(*box);
        box->removeFromParent();
        return rows;
    }

    db::TagData tag;
    db::LabelData labelA, labelB, labelC;
    db::TeamData team, nameless;
    db::PlayerData p, q;
    std::optional<EntityCache> cache;
    tagging_data::TagEntity event;
    db::TaggingData tagging;
};

TEST_F(TaggingEventHintTest, SummaryTextsAndCounts) {
    const Uuid unknown = Uuid::random();
    struct Case {
        const char* name;
        std::vector<tagging_data::LabelRef> labels;
        std::vector<Uuid> players;
        Optional<Uuid> team;
        std::string labelsText, teamText, playersText;
        i32 teamCount, playerCount;
    };
    const Case cases[] = {
        {"only a tag", {}, {}, {}, "", "", "", 0, 0},
        {"labels with and without value", {{labelA.uuid, "x"}, {labelB.uuid, ""}}, {}, {}, " - Zone: x, Fast", "", "", 0, 0},
        {"an unknown label keeps its separators",
         {{labelA.uuid, ""}, {unknown, ""}, {labelC.uuid, ""}}, {}, {}, " - Zone, , Left", "", "", 0, 0},
        {"players side by side", {}, {p.uuid, unknown, q.uuid}, {}, "", "", "[P][Q]", 0, 2},
        {"team", {}, {}, team.uuid, "", " -Tigers- ", "", 1, 0},
        {"a nameless team counts", {}, {}, nameless.uuid, "", " -- ", "", 1, 0},
        {"an unknown team does not", {}, {}, unknown, "", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        event.labels = c.labels;
        event.players = c.players;
        event.team = c.team;
        const TaggingEventSummary summary = summarizeTaggingEvent(event, *cache);
        EXPECT_EQ(summary.labels, c.labelsText) << c.name;
        EXPECT_EQ(summary.team, c.teamText) << c.name;
        EXPECT_EQ(summary.players, c.playersText) << c.name;
        EXPECT_EQ(summary.teamCount, c.teamCount) << c.name;
        EXPECT_EQ(summary.playerCount, c.playerCount) << c.name;
    }
}

TEST_F(TaggingEventHintTest, RowsInOrderWithHighlightedValuesAndTheCommentLast) {
    event.labels = {{labelA.uuid, "x"}, {Uuid::random(), "lost"}, {labelB.uuid, ""}};
    event.team = team.uuid;
    event.players = {p.uuid, q.uuid};
    tagging.comments[7] = "Great run";
    event.commentId = 7;
    const TaggingEventHint hint = buildTaggingEventHint(event, tagging, *cache);
    const std::vector<std::string> expected = {"Shot", "Zone: \u00a7#FFE000;x", "Fast", "Tigers", "P", "Q", "Great run"};
    EXPECT_EQ(hintRows(hint), expected);
    EXPECT_EQ(hint.players, "[P][Q]");
    EXPECT_EQ(hint.team, " -Tigers- ");
    EXPECT_EQ(hint.labels, " - Zone: x, , Fast");

    // The tag row is tinted with the tag's colour, the rest white.
    Shared<gui_test::TestWidget> box = add(*root, {0, 0}, {400, 400});
    fillTaggingEventHint(*hint.content, *box);
    auto* rows = box->children.at(0).get();
    auto* tagIcon = dynamic_cast<gui::Image*>(rows->children.at(0)->children.at(0).get());
    ASSERT_NE(tagIcon, nullptr);
    EXPECT_EQ(tagIcon->getColor(), (Vec4f{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(TaggingEventHintTest, NamelessTeamUnknownCommentAndUnknownTag) {
    event.team = nameless.uuid;
    event.commentId = 99;  // not in the comment table
    const TaggingEventHint hint = buildTaggingEventHint(event, tagging, *cache);
    EXPECT_EQ(hint.teamCount, 1);
    EXPECT_EQ(hintRows(hint), std::vector<std::string>{"Shot"});

    event.tag = Uuid::random();
    EXPECT_THROW(buildTaggingEventHint(event, tagging, *cache), std::exception);
    // The summary does not need the tag.
    EXPECT_EQ(summarizeTaggingEvent(event, *cache).teamCount, 1);
}

}  // namespace
