// Reading tagging XML into a tagging: the instances reader with each tool's habits (fixture files
// written from the format's element tables), the SICS feed and events readers, the name filter,
// and the refusals of hostile files, after which the workspace and the target are as before.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "../entity_test_support.h"
#include "support/test_paths.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tagging_xml/tagging_import.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

using namespace tagging_xml;

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(test_paths::sourceDir()) + "/tests/workspace/tagging_xml/fixtures/" + name,
                     std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TaggingImportTarget targetOf(db::TaggingData& tagging) {
    TaggingImportTarget target;
    target.tagging = &tagging;
    return target;
}

class TaggingXmlFixture : public ws_test::EntityFixture {
protected:
    TaggingImportCounts importText(const std::string& text, Optional<i32> variant, i32 type = 0,
                                   const TaggingImportFilter* filter = nullptr) {
        TaggingImportParams params;
        params.type = type;
        params.variant = variant;
        params.filter = filter;
        params.target = &target;
        return importTaggingFile(*ws, text.data(), text.size(), params);
    }

    // One line per event in slot order, every uuid resolved to its name.
    std::vector<std::string> describe(const db::TaggingData& doc) {
        std::vector<std::string> lines;
        for (const auto& slot : doc.entities.slots()) {
            if (!slot.entity) continue;
            const tagging_data::TagEntity& e = *slot.entity;
            db::TagData tag;
            workspace::tagGetByUuid(*ws, e.tag, tag);
            std::string line = fmt::format("{:.8g}-{:.8g} {} rgb({:.3f},{:.3f},{:.3f})", e.timeStart, e.timeEnd,
                                           tag.name, tag.color[0], tag.color[1], tag.color[2]);
            if (e.team && e.team->isValid()) {
                auto team = workspace::teamGetByUuid(*ws, *e.team);
                line += " team=" + (team ? team->name : "?");
            }
            for (const Uuid& uuid : e.players) {
                auto player = workspace::playerGetByUuid(*ws, uuid);
                line += " player=" + (player ? player->name : "?");
            }
            for (const auto& ref : e.labels) {
                db::LabelData label;
                workspace::labelGetByUuid(*ws, ref.uuid, label);
                line += " label=" + label.name + (ref.metadata.empty() ? "" : ":" + ref.metadata);
            }
            std::string comment;
            if (e.commentId && doc.findComment(*e.commentId, comment)) line += " comment=" + comment;
            if (e.location && e.location->pitchView)
                line += fmt::format(" at({:.3f},{:.3f})", e.location->pitchView->pos.x, e.location->pitchView->pos.y);
            if (e.location && e.location->pitchView && e.location->pitchView->target)
                line += fmt::format(" to({:.3f},{:.3f})", e.location->pitchView->target->x,
                                    e.location->pitchView->target->y);
            lines.push_back(line);
        }
        return lines;
    }

    // Every row of the four entity tables, to show that a refused import left them untouched.
    std::string entityTables() {
        std::string dump;
        for (const char* table : {"tags", "teams", "players", "labels"}) {
            SQLite::Statement statement(ws->database(), fmt::format("SELECT * FROM {} ORDER BY id", table));
            while (statement.executeStep()) {
                dump += table;
                for (int i = 0; i < statement.getColumnCount(); ++i) dump += "|" + statement.getColumn(i).getString();
                dump += "\n";
            }
        }
        return dump;
    }

    // Each case of a table gets a workspace of its own beside the test's.
    Shared<Workspace> openWorkspaceFresh() {
        const std::string path = dir.str() + fmt::format("/case{}", ++caseCount_);
        std::filesystem::create_directories(path);
        Shared<Workspace> fresh = workspace::makeWorkspace(&host, path);
        workspace::InitDatabaseResult result = ws_test::run(*fresh, workspace::init(*fresh, {}));
        EXPECT_TRUE(result.isOk()) << result.message();
        return fresh;
    }

    void addTeamPlayer(const std::string& teamName, const std::string& playerName) {
        db::TeamData team;
        team.name = teamName;
        workspace::teamSave(*ws, team);
        db::PlayerData player;
        player.name = playerName;
        player.team_uuid = team.uuid;
        workspace::playerSave(*ws, player);
    }

    db::TaggingData doc;
    TaggingImportTarget target = targetOf(doc);

private:
    int caseCount_ = 0;
};

struct VariantCase {
    const char* fixture;
    Optional<i32> variant;
    std::vector<std::string> events;
    u32 skipped = 0;
};

TEST_F(TaggingXmlFixture, EachVariantReadsItsFixtureAsExpected) {
    const std::vector<VariantCase> cases = {
        {"sportscode.xml",
         {},
         {"1-2 Shot rgb(1.000,1.000,1.000) team=Home", "3-4 hot rgb(1.000,1.000,1.000) team=Hom",
          "5-6 Shot rgb(1.000,1.000,1.000)",
          "7-8 Cross rgb(0.000,0.000,1.000) player=Left Back player=Right Back label=1 - Players:Left Back "
          "label=3Players:Right Back"}},
        {"wyscout.xml",
         3,
         {"1-2 (10) Right Wing rgb(0.000,1.000,0.000) player=Right Wing",
          "3-4 Pass rgb(1.000,1.000,1.000) team=Home FC label=Type:Pass"}},
        {"statsbomb.xml", 1, {"1-2 Pass rgb(1.000,1.000,1.000) player=Right Wing label=Type:Pass"}},
        {"statsbomb.xml", 42, {"1-2 Pass rgb(1.000,1.000,1.000) player=Right Wing label=Type:Pass"}},
        {"statsbomb.xml", 5, {"1-2 Right Wing rgb(1.000,1.000,1.000) label=Type:Pass"}},
        {"nacsport.xml", 6, {"1-2 Attack phase rgb(1.000,1.000,1.000) team=Home label=Phase:Attack label=Side:Home"}},
        {"common_rules.xml",
         0,
         {"0-1 game time rgb(1.000,1.000,1.000)",
          "12.5-14 Shot rgb(0.000,0.500,1.000) player=Ann Lee label=player:Ann Lee",
          "20-21 Pass rgb(1.000,0.000,0.000) team=Home player=Left Back"},
         3},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(fmt::format("{} variant {}", c.fixture, c.variant ? *c.variant : -1));
        ws = openWorkspaceFresh();
        // A player of the workspace whose team an instance without team takes over.
        if (std::string(c.fixture) == "common_rules.xml") addTeamPlayer("Home", "Left Back");
        doc = {};
        target = targetOf(doc);
        const TaggingImportCounts counts = importText(readFixture(c.fixture), c.variant);
        EXPECT_EQ(describe(doc), c.events);
        EXPECT_EQ(counts, (TaggingImportCounts{static_cast<u32>(c.events.size()), c.skipped}));
    }
}

TEST_F(TaggingXmlFixture, SicsFeedAndEventsFilesBecomeEvents) {
    EXPECT_EQ(importText(readFixture("sics_feed.xml"), {}, ImportTypeSicsFeed), (TaggingImportCounts{2, 1}));
    EXPECT_EQ(describe(doc),
              (std::vector<std::string>{"750-761.5 Long ball forward rgb(1.000,1.000,1.000) team=Home player=Ann Lee "
                                        "comment=Cross Header at(0.772,0.500)",
                                        "120-125 Solo rgb(1.000,1.000,1.000) comment=Only"}))
        << "the end point '105 ;68' has a space before the semicolon and gives no target";

    doc = {};
    EXPECT_EQ(importText(readFixture("events.xml"), {}, ImportTypeEvents), (TaggingImportCounts{2, 2}))
        << "2147483648 ms and a location without y are skipped";
    EXPECT_EQ(describe(doc),
              (std::vector<std::string>{"0.75-2.75 Pass rgb(1.000,1.000,1.000) player=Ann  Lee at(0.772,0.500)",
                                        "1.5-3.5  Pass  rgb(1.000,1.000,1.000) player=Bo at(0.000,0.000)"}));

    try {
        importText("<SicsFeed><event/></SicsFeed>", {}, ImportTypeSicsFeed);
        ADD_FAILURE() << "a feed without matchData was read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Key matchData not found");
    }
}

TEST_F(TaggingXmlFixture, FilterStagesAndByteWiseNameCollection) {
    const ImportedPlayers none;
    const ImportedPlayers ann{{"Ann", {"Ann", "Ann", ""}}};
    struct FilterCase {
        const char* what;
        TaggingImportFilter filter;
        const ImportedPlayers& players;
        const char* team;
        bool accepted;
    };
    const std::vector<FilterCase> cases = {
        {"no sets", {}, none, "", true},
        {"empty players set rejects even without players", {NameSet{}, {}, {}}, none, "", false},
        {"a listed player", {NameSet{"Ann"}, {}, {}}, ann, "", true},
        {"players compared byte for byte", {NameSet{"ann"}, {}, {}}, ann, "", false},
        {"tag not listed", {{}, NameSet{"Pass"}, {}}, ann, "", false},
        {"empty team only with the empty name", {{}, {}, NameSet{"Home"}}, ann, "", false},
        {"empty name listed", {{}, {}, NameSet{""}}, ann, "", true},
    };
    for (const FilterCase& c : cases) EXPECT_EQ(c.filter.accepts(c.players, "Shot", c.team), c.accepted) << c.what;

    // A collecting run: names in byte order (capitals first), nothing written.
    const std::string before = entityTables();
    TaggingImportTarget collecting;
    TaggingImportParams params;
    params.variant = 0;
    params.target = &collecting;
    const std::string text =
        "<file><ALL_INSTANCES>"
        "<instance><code>apple</code><start>1</start><end>2</end><label><group>Event</group><text>apple</text></label>"
        "<label><group>Team</group><text>b</text></label></instance>"
        "<instance><code>Zebra</code><start>1</start><end>2</end><label><group>Event</group><text>Zebra</text></label>"
        "<label><group>Player</group><text>Zed</text></label></instance>"
        "</ALL_INSTANCES></file>";
    EXPECT_EQ(importTaggingFile(*ws, text.data(), text.size(), params), (TaggingImportCounts{2, 0}));
    EXPECT_EQ(collecting.tags, (std::set<std::string>{"Zebra", "apple"}));
    EXPECT_EQ(std::vector(collecting.tags.begin(), collecting.tags.end()),
              (std::vector<std::string>{"Zebra", "apple"}));
    EXPECT_EQ(collecting.players, (std::set<std::string>{"Zed"}));
    EXPECT_EQ(collecting.teams, (std::set<std::string>{"b"}));
    EXPECT_EQ(entityTables(), before);

    struct SplitCase {
        const char* text;
        ImportedPlayer player;
    };
    for (const SplitCase& c : std::vector<SplitCase>{{" Ann Marie Lee ", {"Ann Marie Lee", "Ann Marie", "Lee"}},
                                                     {"Ann ", {"Ann", "Ann", ""}},
                                                     {"Ann  Lee ", {"Ann  Lee", "Ann", "Lee"}},
                                                     {"Ann", {"Ann", "Ann", ""}},
                                                     {"   ", {"", "", ""}}})
        EXPECT_EQ(splitPlayerName(c.text), c.player) << c.text;
}

TEST_F(TaggingXmlFixture, SecondImportAppendsAgainAndLowestIdTagWins) {
    db::TagData first, second;
    first.name = second.name = "Shot";
    first.color = {0.0f, 0.0f, 0.0f};
    workspace::tagSave(*ws, first);
    workspace::tagSave(*ws, second);

    const std::string text = readFixture("common_rules.xml");
    importText(text, 0);
    const std::string afterFirst = entityTables();
    importText(text, 0);
    EXPECT_EQ(entityTables(), afterFirst) << "the second run finds every entity by name";
    const std::vector<std::string> lines = describe(doc);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 3), std::vector(lines.begin() + 3, lines.end()));
    for (const auto& slot : doc.entities.slots()) {
        db::TagData tag;
        workspace::tagGetByUuid(*ws, slot.entity->tag, tag);
        if (tag.name == "Shot") {
            EXPECT_EQ(slot.entity->tag, first.uuid);
        }
    }
    EXPECT_EQ(first.color, (workspace::ColorRgb{0.0f, 0.0f, 0.0f})) << "an existing tag keeps its colour";
}

TEST_F(TaggingXmlFixture, HostileFilesChangeNothing) {
    db::TagData existing;
    existing.name = "Existing";
    workspace::tagSave(*ws, existing);
    tagging_data::TagEntity kept;
    kept.tag = existing.uuid;
    kept.timeEnd = 1.0f;
    doc.addEntity(kept);
    target.tags.insert("Existing");

    std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE file [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
        "<file><ALL_INSTANCES><instance><code>&lol2;</code><start>1</start><end>2</end></instance>"
        "</ALL_INSTANCES></file>";
    std::string nested;
    for (int i = 0; i < 200; ++i) nested += "<file>";
    for (int i = 0; i < 200; ++i) nested += "</file>";
    const std::string utf16be("\xFE\xFF\0<\0f\0i\0l\0e\0/\0>", 16);
    const std::string badTimes =
        "<file><ALL_INSTANCES>"
        "<instance><code>Huge</code><start>1e39</start><end>2</end></instance>"
        "<instance><code>NotANumber</code><start>1</start><end>nan</end></instance>"
        "</ALL_INSTANCES></file>";
    std::string threeNewTags = "<file><ALL_INSTANCES>";
    for (int i = 1; i <= 3; ++i)
        threeNewTags += fmt::format(
            "<instance><code>New{0}</code><start>{0}</start><end>9</end>"
            "<label><group>Team</group><text>Team{0}</text></label>"
            "<label><group>Player</group><text>Player {0}</text></label>"
            "<label><group>Label</group><text>Label{0}</text></label>"
            "<label><group>Comment</group><text>note {0}</text></label></instance>",
            i);
    threeNewTags += "</ALL_INSTANCES></file>";

    struct HostileCase {
        const char* what;
        std::string text;
        i32 type;
        std::string error;  // a prefix; empty: no error but the skip count
        u32 skipped = 0;
        bool injectDatabaseError = false;
    };
    const std::vector<HostileCase> cases = {
        {"billion laughs", laughs, 0, "Invalid or unsupported XML file"},
        {"200 nested elements", nested, 0, "XML parse error: "},
        {"UTF-16 big-endian mark", utf16be, 0, "Invalid or unsupported XML file"},
        {"four bytes", "<a/>", 0, "Invalid or unsupported XML file"},
        {"no file root", "<other/>", 0, "Invalid or unsupported XML file"},
        {"no ALL_INSTANCES", "<file><ROWS/></file>", 0, "Invalid or unsupported XML file"},
        {"no SicsFeed", "<other/>", ImportTypeSicsFeed, "Key SicsFeed not found"},
        {"no events root", "<other/>", ImportTypeEvents, "Invalid or unsupported XML file"},
        {"1e39 and nan times", badTimes, 0, "", 2},
        {"database error at the third new tag", threeNewTags, 0, "injected", 0, true},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.injectDatabaseError)
            exec(
                "CREATE TRIGGER fail_third_tag BEFORE INSERT ON tags WHEN (SELECT count(*) FROM tags) >= 3 "
                "BEGIN SELECT RAISE(ABORT, 'injected'); END");
        const std::string tables = entityTables();
        const std::vector<std::string> events = describe(doc);
        const std::set<std::string> tags = target.tags;
        try {
            const TaggingImportCounts counts = importText(c.text, 0, c.type);
            EXPECT_TRUE(c.error.empty()) << "no error raised";
            EXPECT_EQ(counts, (TaggingImportCounts{0, c.skipped}));
        } catch (const std::exception& error) {
            EXPECT_FALSE(c.error.empty()) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        EXPECT_EQ(entityTables(), tables);
        EXPECT_EQ(describe(doc), events);
        EXPECT_EQ(doc.comments.size(), 0u);
        EXPECT_EQ(target.tags, tags);
        if (c.injectDatabaseError) exec("DROP TRIGGER fail_third_tag");
    }

    // A plain DOCTYPE line is still read.
    EXPECT_EQ(importText("<!DOCTYPE file><file><ALL_INSTANCES/></file>", 0), (TaggingImportCounts{0, 0}));
}

TEST_F(TaggingXmlFixture, FilesMissingOrTooLargeAreRefusedBeforeReading) {
    TaggingImportParams params;
    params.target = &target;
    const auto messageOf = [&](const std::string& path) {
        try {
            importTaggingFile(*ws, path, params);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf(dir.file("missing.xml")), "FILE_NOT_FOUND");
    // Sparse: the size is there, the bytes never are.
    const std::string huge = dir.file("huge.xml");
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, MaxImportFileSize + 1);
    EXPECT_EQ(messageOf(huge), "File is too large");
    const std::string fine = dir.file("fine.xml");
    std::ofstream(fine) << readFixture("statsbomb.xml");
    params.variant = 1;
    EXPECT_EQ(messageOf(fine), "no error");
    const std::vector<std::string> expected = {"1-2 Pass rgb(1.000,1.000,1.000) player=Right Wing label=Type:Pass"};
    EXPECT_EQ(describe(doc), expected);

    // Little-endian UTF-16 with its mark reads like the UTF-8 text.
    std::string utf16le = "\xFF\xFE";
    for (char c : readFixture("statsbomb.xml")) utf16le += std::string{c, '\0'};
    doc = {};
    EXPECT_EQ(importText(utf16le, 1), (TaggingImportCounts{1, 0}));
    EXPECT_EQ(describe(doc), expected);
}

// The workspace holds the change signals of a run until its savepoint is kept: listeners never
// hear of the tag that the failed run created and took back.
TEST_F(TaggingXmlFixture, RolledBackRunAnnouncesNothing) {
    ws_test::ChangeRecorder<TagID> tags(ws->tagsChanged);
    exec(
        "CREATE TRIGGER fail_second_tag BEFORE INSERT ON tags WHEN (SELECT count(*) FROM tags) >= 1 "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const std::string text =
        "<file><ALL_INSTANCES>"
        "<instance><code>A</code><start>1</start><end>2</end></instance>"
        "<instance><code>B</code><start>1</start><end>2</end></instance>"
        "</ALL_INSTANCES></file>";
    EXPECT_THROW(importText(text, 0), std::exception);
    EXPECT_TRUE(tags.seen.empty());
}

// Byte flips and truncations of every fixture: no crash, and every failure one of the readers' own.
TEST_F(TaggingXmlFixture, MutatedFixturesFailOnlyWithReaderErrors) {
    const std::vector<std::pair<const char*, i32>> fixtures = {{"sportscode.xml", 0},
                                                               {"wyscout.xml", 0},
                                                               {"statsbomb.xml", 0},
                                                               {"nacsport.xml", 0},
                                                               {"common_rules.xml", 0},
                                                               {"sics_feed.xml", ImportTypeSicsFeed},
                                                               {"events.xml", ImportTypeEvents}};
    const std::vector<std::string> known = {"Invalid or unsupported XML file",
                                            "XML parse error: ", "Key SicsFeed not found", "Key matchData not found"};
    std::mt19937 random(20261217);
    int failures = 0;
    for (const auto& [name, type] : fixtures) {
        const std::string original = readFixture(name);
        for (int round = 0; round < 150; ++round) {
            std::string text = original;
            if (round % 3 == 0) {
                text.resize(std::uniform_int_distribution<std::size_t>(0, text.size())(random));
            } else {
                const int flips = 1 + static_cast<int>(random() % 4);
                for (int i = 0; i < flips; ++i) text[random() % text.size()] ^= static_cast<char>(1u << (random() % 8));
            }
            db::TaggingData fresh;
            target = targetOf(fresh);
            try {
                for (Optional<i32> variant : {Optional<i32>{}, Optional<i32>{0}, Optional<i32>{3}})
                    importText(text, variant, type);
            } catch (const std::exception& error) {
                ++failures;
                const std::string what = error.what();
                EXPECT_TRUE(std::any_of(known.begin(), known.end(),
                                        [&](const std::string& k) { return what.rfind(k, 0) == 0; }))
                    << name << ": " << what;
            }
        }
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
