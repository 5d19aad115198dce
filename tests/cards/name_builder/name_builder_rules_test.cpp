// The name builder's rules: composition of clip names and burned-in texts from the tokens, the
// JSON form and the per-context presets, and the sorting of new clips into sub-directories.

#include <gtest/gtest.h>

#include "cards/entity_list/entity_cache.h"
#include "cards/name_builder/name_builder_rules.h"
#include "program/settings.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/entity_test_support.h"
#include "workspace/labels.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/players.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

// The object of a JSON text; the test fails on a text that is not one.
const ojson::Object& parseJsonObject(const std::string& text) {
    static std::vector<ojson::ValuePtr> kept;
    kept.push_back(ojson::parse(text));
    static const ojson::Object empty;
    const ojson::Object* object = kept.back() ? kept.back()->asObject() : nullptr;
    EXPECT_TRUE(object) << text;
    return object ? *object : empty;
}

std::vector<std::string> tokenNames(const NameBuilderRules& rules) {
    std::vector<std::string> names;
    for (const auto& token : rules.args) names.push_back(token.name);
    return names;
}

NameBuilderRules defaultsOf(NameBuilderContext context) {
    NameBuilderRules rules;
    rules.context = context;
    const bool actions = context == NameBuilderContext::actions;
    // Built like the workspace-less half of initFor*.
    for (std::string_view name :
         {"__video_index__", "tag_name", "__newline__", "time_range", "label_name", "player_name", "media_name",
          actions ? "comment" : "team_name", actions ? "team_name" : "comment", "__custom_text__"})
        rules.addToken(name, "KEY", "");
    return rules;
}

NameBuilderToken* token(NameBuilderRules& rules, std::string_view name) {
    for (auto& t : rules.args)
        if (t.name == name) return &t;
    return nullptr;
}

// The event of the worked example: every value present.
NameBuilderEventTexts fullEvent() {
    NameBuilderEventTexts event;
    event.tagName = "Goal";
    event.startSeconds = 65.0;
    event.endSeconds = 80.0;
    event.labelNames = {"Counter"};
    event.playerNames = {"Player 7"};
    event.mediaName = "Match 1";
    event.teamName = "Home";
    event.comment = "nice";
    return event;
}

TEST(NameBuilderCompose, TokensTurnIntoText) {
    struct Case {
        const char* what;
        Func<void(NameBuilderRules&, NameBuilderEventTexts&)> change;
        bool allowNewline;
        std::string expected;
    };
    auto onlyEnabled = [](std::vector<std::string> names) {
        return [names](NameBuilderRules& rules, NameBuilderEventTexts&) {
            for (auto& t : rules.args) t.enabled = std::find(names.begin(), names.end(), t.name) != names.end();
        };
    };
    std::vector<Case> cases;
    cases.push_back({"example, clip name",
                     [](NameBuilderRules& r, NameBuilderEventTexts&) { token(r, "__custom_text__")->custom = "abc"; },
                     false, "3 [Goal] [1:05 - 1:20] Counter Player 7 [Match 1] [nice] Home abc"});
    cases.push_back({"example, burned in",
                     [](NameBuilderRules& r, NameBuilderEventTexts&) { token(r, "__custom_text__")->custom = "abc"; },
                     true, "3 [Goal] \n[1:05 - 1:20] Counter Player 7 [Match 1] [nice] Home abc"});
    cases.push_back({"all disabled",
                     [](NameBuilderRules& r, NameBuilderEventTexts&) {
                         for (auto& t : r.args) t.enabled = false;
                     },
                     true, ""});
    cases.push_back({"newline between values, not allowed", onlyEnabled({"tag_name", "__newline__", "comment"}), false,
                     "[Goal] [nice]"});
    cases.push_back({"newline between values, allowed", onlyEnabled({"tag_name", "__newline__", "comment"}), true,
                     "[Goal] \n[nice]"});
    cases.push_back({"empty custom text adds nothing",
                     [&](NameBuilderRules& r, NameBuilderEventTexts& e) {
                         onlyEnabled({"tag_name", "__custom_text__", "comment"})(r, e);
                     },
                     false, "[Goal] [nice]"});
    cases.push_back({"custom text of one space adds two",
                     [&](NameBuilderRules& r, NameBuilderEventTexts& e) {
                         onlyEnabled({"tag_name", "__custom_text__", "comment"})(r, e);
                         token(r, "__custom_text__")->custom = " ";
                         // Between the tag and the comment.
                         std::rotate(r.args.begin() + 2, r.args.end() - 1, r.args.end());
                     },
                     false, "[Goal]   [nice]"});
    cases.push_back({"custom spaces vanish at the ends",
                     [&](NameBuilderRules& r, NameBuilderEventTexts& e) {
                         onlyEnabled({"__custom_text__"})(r, e);
                         token(r, "__custom_text__")->custom = " ";
                     },
                     false, ""});
    cases.push_back({"labels and players never bracketed",
                     [&](NameBuilderRules& r, NameBuilderEventTexts& e) {
                         onlyEnabled({"label_name", "player_name"})(r, e);
                         token(r, "label_name")->brackets_disabled = false;
                         e.labelNames = {"Counter", "Press"};
                         e.playerNames = {"A", "B"};
                     },
                     false, "Counter Press A B"});
    cases.push_back({"brackets disabled on the tag",
                     [&](NameBuilderRules& r, NameBuilderEventTexts& e) {
                         onlyEnabled({"tag_name", "time_range"})(r, e);
                         token(r, "tag_name")->brackets_disabled = true;
                     },
                     false, "Goal [1:05 - 1:20]"});
    cases.push_back({"missing values add nothing",
                     [](NameBuilderRules&, NameBuilderEventTexts& e) {
                         e = {};
                         e.startSeconds = -3.0;
                         e.endSeconds = 3599.9;
                         e.comment = "";
                     },
                     false, "3 [0:00 - 59:59]"});

    for (auto& c : cases) {
        NameBuilderRules rules = defaultsOf(NameBuilderContext::actions);
        NameBuilderEventTexts event = fullEvent();
        c.change(rules, event);
        EXPECT_EQ(rules.compose(event, c.allowNewline, 3), c.expected) << c.what;
    }
}

TEST(NameBuilderCompose, TheTwoContextsDifferOnlyInTeamAndComment) {
    NameBuilderRules tagging = defaultsOf(NameBuilderContext::taggingEditor);
    NameBuilderRules actions = defaultsOf(NameBuilderContext::actions);
    EXPECT_EQ(tagging.compose(fullEvent(), false, 1), "1 [Goal] [1:05 - 1:20] Counter Player 7 [Match 1] Home [nice]");
    EXPECT_EQ(actions.compose(fullEvent(), false, 1), "1 [Goal] [1:05 - 1:20] Counter Player 7 [Match 1] [nice] Home");
}

TEST(NameBuilderJson, RoundTripAndPresetMerging) {
    NameBuilderRules stored = defaultsOf(NameBuilderContext::taggingEditor);
    std::swap(stored.args[0], stored.args[5]);
    token(stored, "comment")->enabled = false;
    token(stored, "tag_name")->brackets_disabled = true;
    token(stored, "__custom_text__")->custom = "x ";
    stored.burnout_text_enabled = true;
    stored.group_dirs_by = GroupDirsBy::teams;
    ojson::Object json;
    stored.toJson(json);
    EXPECT_EQ(json.getString("type").payload(), "tagging_editor");
    EXPECT_EQ(json.getArray("args").payload()[0]->asObject()->getString("name").payload(),
              base64::encodeView("player_name"));

    // Read over the default list: same order and flags, icons from the defaults.
    NameBuilderRules read = defaultsOf(NameBuilderContext::actions);
    for (auto& t : read.args) t.icon = "icon:" + t.name;
    read.context.reset();
    ASSERT_TRUE(read.fromJson(json));
    ASSERT_EQ(read.args.size(), stored.args.size());
    for (std::size_t i = 0; i < read.args.size(); ++i) {
        EXPECT_EQ(read.args[i].name, stored.args[i].name);
        EXPECT_EQ(read.args[i].enabled, stored.args[i].enabled);
        EXPECT_EQ(read.args[i].brackets_disabled, stored.args[i].brackets_disabled);
        EXPECT_EQ(read.args[i].custom, stored.args[i].custom);
        EXPECT_EQ(read.args[i].icon, "icon:" + read.args[i].name);
    }
    EXPECT_EQ(read.context, Optional<NameBuilderContext>(NameBuilderContext::taggingEditor));
    EXPECT_TRUE(read.burnout_text_enabled);
    EXPECT_EQ(read.group_dirs_by, GroupDirsBy::teams);

    // A preset listing only some tokens, one dropped name, one unknown name and a broken element.
    const ojson::Object& partial = parseJsonObject(
        R"({"type":"nobody","burnout_text_enabled":false,"group_dirs_by":"sideways","args":[
            {"enabled":false,"brackets_disabled":false,"name":")" +
        base64::encodeView("comment") + R"("},
            {"enabled":true,"brackets_disabled":false,"name":")" +
        base64::encodeView("player_surname") + R"("},
            {"enabled":true,"name":")" +
        base64::encodeView("tag_name") + R"("},
            {"enabled":true,"brackets_disabled":true,"name":")" +
        base64::encodeView("shirt") + R"(","custom":"%%"}]})");
    NameBuilderRules merged = defaultsOf(NameBuilderContext::actions);
    merged.group_dirs_by = GroupDirsBy::labels;
    ASSERT_TRUE(merged.fromJson(partial));
    EXPECT_EQ(tokenNames(merged), (std::vector<std::string>{"__video_index__", "tag_name", "__newline__", "time_range",
                                                            "label_name", "player_name", "media_name", "team_name",
                                                            "__custom_text__", "comment", "shirt"}));
    EXPECT_FALSE(merged.args[9].enabled);
    EXPECT_EQ(merged.args[10].custom, "");
    EXPECT_FALSE(merged.context.has_value()) << "an unknown type loses the context";
    EXPECT_EQ(merged.group_dirs_by, GroupDirsBy::labels);

    // Missing required keys stop the read where they are.
    NameBuilderRules stopped = defaultsOf(NameBuilderContext::actions);
    EXPECT_FALSE(stopped.fromJson(parseJsonObject(R"({"type":"actions","args":[]})")));
    EXPECT_EQ(stopped.args.size(), 10u);
    EXPECT_FALSE(stopped.fromJson(parseJsonObject(R"({"burnout_text_enabled":true})")));
    EXPECT_FALSE(stopped.burnout_text_enabled);
}

class NameBuilderStore : public ws_test::EntityFixture {
protected:
    TagID addTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        workspace::tagSave(*ws, tag);
        return *tag.id;
    }
    PlayerID addPlayer(const std::string& name) {
        db::PlayerData player;
        player.name = name;
        workspace::playerSave(*ws, player);
        return *player.id;
    }
    TeamID addTeam(const std::string& name) {
        db::TeamData team;
        team.name = name;
        workspace::teamSave(*ws, team);
        return *team.id;
    }
    LabelID addLabel(const std::string& name) {
        db::LabelData label;
        label.name = name;
        workspace::labelSave(*ws, label);
        return *label.id;
    }
};

TEST_F(NameBuilderStore, PresetsAreKeptPerContextAndOnlyWithAContext) {
    NameBuilderRules fresh;
    EXPECT_FALSE(fresh.initForActions(*ws));
    EXPECT_EQ(fresh.args.size(), 10u);
    EXPECT_EQ(fresh.args[7].name, "comment");
    EXPECT_EQ(fresh.args[1].icon, "icons/tag_square.webp");

    fresh.args[0].enabled = false;
    std::rotate(fresh.args.begin(), fresh.args.begin() + 1, fresh.args.end());
    fresh.saveState(*ws);

    NameBuilderRules again;
    EXPECT_TRUE(again.initForActions(*ws));
    EXPECT_EQ(tokenNames(again), tokenNames(fresh));
    EXPECT_FALSE(again.args.back().enabled);
    EXPECT_EQ(again.args.back().icon, "icons/drawing/add_numbering.webp");

    NameBuilderRules tagging;
    EXPECT_FALSE(tagging.initForTaggingEditor(*ws)) << "the other context has its own preset";

    NameBuilderRules contextless = again;
    contextless.context.reset();
    contextless.args.clear();
    contextless.saveState(*ws);
    NameBuilderRules unchanged;
    unchanged.initForActions(*ws);
    EXPECT_EQ(tokenNames(unchanged), tokenNames(fresh));
}

TEST_F(NameBuilderStore, GroupDirectoriesAreMediaTreeNamesMadeOnce) {
    host.translations["UNSPECIFIED"] = "Unspecified";
    const TagID goal = addTag("Goal");
    const TagID shot = addTag("Shot");
    const PlayerID seven = addPlayer("Player 7");
    const TeamID home = addTeam("Home/../Away");
    const LabelID counter = addLabel("");
    EntityCache cache = EntityCache::create(*ws);
    Shared<media::Directory> target = ws->rootDirectory()->addChild();
    target->setName("Clips");

    struct Case {
        GroupDirsBy by;
        TagID tag;
        Optional<PlayerID> player;
        Optional<TeamID> team;
        Optional<LabelID> label;
        std::string directory;
    };
    const Case cases[] = {
        {GroupDirsBy::none, goal, {}, {}, {}, "Clips"},
        {GroupDirsBy::tags, goal, {}, {}, {}, "Goal"},
        {GroupDirsBy::tags, goal, seven, {}, {}, "Goal"},
        {GroupDirsBy::tags, shot, {}, {}, {}, "Shot"},
        {GroupDirsBy::players, goal, seven, {}, {}, "Player 7"},
        {GroupDirsBy::players, goal, {}, {}, {}, "Unspecified"},
        {GroupDirsBy::teams, goal, {}, home, {}, "Home/../Away"},
        {GroupDirsBy::teams, goal, {}, {}, {}, "Unspecified"},
        {GroupDirsBy::labels, goal, {}, {}, counter, "Unspecified"},
    };
    for (const Case& c : cases) {
        NameBuilderRules rules;
        rules.group_dirs_by = c.by;
        auto clip = std::make_shared<media::File>(*ws, MediaID{1}, false);
        rules.applyGroupDirectory({&cache, target, clip, c.tag, c.player, c.team, c.label});
        Shared<media::Directory> placed = clip->directory().lock();
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->name(), c.directory);
        if (c.by != GroupDirsBy::none) {
            EXPECT_EQ(placed->parent().lock(), target);
        }
    }
    std::vector<std::string> children;
    for (std::size_t i = 0; i < target->childCount(); ++i) children.push_back(target->child(i)->name());
    EXPECT_EQ(children, (std::vector<std::string>{"Goal", "Shot", "Player 7", "Unspecified", "Home/../Away"}));
}

}  // namespace
