// Workspaces written by older versions, kept as SQL text in fixtures/ (see make_old_workspaces.py
// there), opened through workspace::init: every one arrives at the current schema with its rows
// converted, after exactly one backup.

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/test_paths.h"
#include "util/uuid.h"
#include "workspace/backup.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_test_support.h"

namespace {

using ws_test::run;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// The fixtures' uuids: every byte is the digit times 0x11, except the marks in bytes 6 and 8.
Uuid fixtureUuid(int digit, bool legacy) {
    Uuid uuid;
    uuid.bytes.fill(static_cast<u8>(digit * 0x11));
    uuid.bytes[6] = static_cast<u8>((digit << 4) | (legacy ? 0x1 : 0x4));
    uuid.bytes[8] = static_cast<u8>((digit << 4) | (legacy ? 0x0 : 0xA));
    return uuid;
}

std::string hexOf(const Uuid& uuid) {
    std::string hex;
    for (u8 byte : uuid.bytes) hex += fmt::format("{:02X}", byte);
    return hex;
}

// Tables with their columns (name, declared type, key) and the named indexes, one line each.
std::map<std::string, std::string> schemaOf(SQLite::Database& db) {
    std::map<std::string, std::string> schema;
    std::vector<std::string> tables;
    {
        SQLite::Statement list(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_autoindex%'");
        while (list.executeStep()) {
            const std::string type = list.getColumn(0).getString();
            const std::string name = list.getColumn(1).getString();
            if (type == "table")
                tables.push_back(name);
            else
                schema[type + " " + name] = "";
        }
    }
    for (const std::string& table : tables) {
        std::set<std::string> columns;
        SQLite::Statement info(db, "SELECT name, type, pk FROM pragma_table_info(?)");
        info.bind(1, table);
        while (info.executeStep())
            columns.insert(fmt::format("{} {} {}", info.getColumn(0).getString(), info.getColumn(1).getString(),
                                       info.getColumn(2).getInt()));
        std::string line;
        for (const std::string& column : columns) line += column + ", ";
        schema["table " + table] = line;
    }
    return schema;
}

class OldWorkspaceTest : public ws_test::WorkspaceFixture {
protected:
    void loadFixture(int version) {
        const std::string path = fmt::format("{}/tests/workspace/fixtures/old_workspace_v{}.sql",
                                             test_paths::sourceDir(), version);
        const std::string sql = readFile(path);
        ASSERT_FALSE(sql.empty()) << path;
        SQLite::Database db(dbPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(sql);
    }

    workspace::InitDatabaseResult open(Shared<Workspace>& ws) {
        ws = workspace::makeWorkspace(&host, dir.str());
        return run(*ws, workspace::init(*ws, workspace::InitSettings{false, true, false}));
    }

    std::map<std::string, std::string> freshSchema() {
        Shared<Workspace> fresh = workspace::makeWorkspace(&host, dir.file("fresh"));
        EXPECT_TRUE(run(*fresh, workspace::init(*fresh, workspace::InitSettings{})).isOk());
        return schemaOf(fresh->database());
    }
};

class OldWorkspaceVersions : public OldWorkspaceTest, public ::testing::WithParamInterface<int> {};

constexpr int StepTargets[][2] = {{12, 13}, {18, 19}, {19, 20}, {20, 21}, {23, 24}, {24, 25}, {26, 27},
                                  {27, 28}, {28, 29}, {29, 30}, {30, 31}, {31, 32}, {33, 34}, {35, 36},
                                  {36, 37}, {37, 38}, {38, 39}, {39, 40}, {40, 41}, {41, 42}};

TEST_P(OldWorkspaceVersions, MigratesToTheCurrentSchemaWithEveryRowConverted) {
    const int version = GetParam();
    loadFixture(version);
    const bool legacy = version < 25;
    Shared<Workspace> ws;
    ws_test::LogCapture log;
    workspace::InitDatabaseResult result = open(ws);
    const std::string lines = log.take();
    ASSERT_TRUE(result.isOk()) << result.message();

    // The steps due, in order, and no other.
    std::size_t at = 0;
    for (auto [threshold, target] : StepTargets) {
        const std::string line = fmt::format("Migrating database to version {}\n", target);
        const std::size_t found = lines.find(line);
        if (version > threshold) {
            EXPECT_EQ(found, std::string::npos) << line;
            continue;
        }
        ASSERT_NE(found, std::string::npos) << line;
        EXPECT_GE(found, at) << line;
        at = found;
    }
    EXPECT_EQ(ws->userVersion(), 42);
    EXPECT_EQ(query("PRAGMA user_version"), "42");
    EXPECT_EQ(workspace::listBackups(dir.str()).size(), 1u);

    // The schema of a fresh file, apart from the avatar tables (rebuilt without a key) and the
    // member uuid column, which the update adds as BLOB where a fresh file declares INTEGER.
    std::map<std::string, std::string> migrated = schemaOf(ws->database());
    std::map<std::string, std::string> fresh = freshSchema();
    for (auto* schema : {&migrated, &fresh}) {
        schema->erase("table players_avatars2");
        schema->erase("table teams_avatars2");
        std::string& members = (*schema)["table tag_groups_entries"];
        for (const char* type : {"entry_uuid BLOB", "entry_uuid INTEGER"})
            if (std::size_t p = members.find(type); p != std::string::npos)
                members.replace(p, std::string(type).size(), "entry_uuid *");
    }
    EXPECT_EQ(migrated, fresh);

    auto converted = [](int digit) { return hexOf(fixtureUuid(digit, false)); };
    if (legacy) {
        // Comments, media, reports and images kept their uuids up to the conversion.
        EXPECT_EQ(query("SELECT hex(uuid) FROM comments"), converted(1));
        EXPECT_EQ(query("SELECT hex(uuid) FROM media WHERE id = 1"), converted(2));
        EXPECT_EQ(query("SELECT hex(uuid) FROM media WHERE id = 2"), hexOf(fixtureUuid(3, true))) << "cloud-connected";
        EXPECT_EQ(query("SELECT hex(uuid) FROM reports"), converted(5));
        EXPECT_EQ(query("SELECT hex(uuid) FROM static_drawing_images"), converted(6));
        EXPECT_NE(query("SELECT value FROM media_metadata WHERE media_id = 2 AND type = 'alt_streams'")
                      .find(fixtureUuid(2, false).toString()),
                  std::string::npos)
            << "the angle belongs to the converted main media";
        const std::string text = fixtureUuid(8, true).toString();
        ASSERT_EQ(text[14], '1');
        ASSERT_EQ(text[19], '0');
        db::TagData tag;
        ASSERT_TRUE(workspace::tagGet(*ws, TagID{1}, tag));
        ASSERT_EQ(tag.deactivation_tags.size(), 1u);
        ASSERT_EQ(tag.activation_tags.size(), 1u);
        std::string expected = text;
        expected[14] = '4';
        expected[19] = 'a';
        EXPECT_EQ(tag.deactivation_tags[0].toString(), expected);
        EXPECT_EQ(tag.activation_tags[0].toString(), text);
        if (version >= 19) {
            EXPECT_EQ(hexOf(tag.uuid), converted(7));
        }
    } else {
        EXPECT_EQ(query("SELECT hex(uuid) FROM comments"), converted(1));
        EXPECT_EQ(query("SELECT hex(uuid) FROM media WHERE id = 2"), converted(3));
    }
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan WHERE media_id = 3"), "1") << "trash rows survive";
    EXPECT_EQ(query("SELECT dir_id FROM media WHERE id = 3"), "2");

    // Shortcut references by uuid (labels exist from version 26).
    for (auto [table, id] : {std::pair{"tags", 1}, {"tag_groups", 5}, {"players", 3}, {"teams", 4}, {"labels", 2}}) {
        SCOPED_TRACE(table);
        if ((id == 3 || id == 4) && version < 28) continue;
        if (id == 2 && version < 26) continue;
        const std::string shortcut = query(fmt::format("SELECT hex(uuid) FROM shortcuts WHERE id = {}", id));
        EXPECT_EQ(shortcut.size(), 32u);
        EXPECT_EQ(query(fmt::format("SELECT hex(shortcut_uuid) FROM {} WHERE id = 1", table)), shortcut);
    }
    EXPECT_EQ(query("SELECT count(*) FROM shortcuts"), std::to_string(version < 26 ? 2 : version < 28 ? 3 : 5));

    // Team references and tag-group members by uuid.
    const std::string team = query("SELECT hex(uuid) FROM teams WHERE id = 1");
    const std::string player = query("SELECT hex(uuid) FROM players WHERE id = 1");
    EXPECT_EQ(team.size(), 32u);
    EXPECT_EQ(query("SELECT hex(host_team_uuid) || '/' || quote(guest_team_uuid) FROM matches"), team + "/NULL");
    EXPECT_EQ(query("SELECT hex(team_uuid) FROM players"), team);
    EXPECT_EQ(query("SELECT group_concat(entry_type || ':' || hex(entry_uuid), ' ') FROM (SELECT * FROM "
                    "tag_groups_entries ORDER BY id)"),
              "tag:" + query("SELECT hex(uuid) FROM tags WHERE id = 1") + (version >= 27 ? " player:" + player : ""));

    // Avatars keyed by their owners' uuids, one per owner.
    EXPECT_EQ(query("SELECT group_concat(hex(player_uuid) || ':' || hex(image_data)) FROM players_avatars2"),
              player + ":01");
    EXPECT_EQ(query("SELECT group_concat(hex(team_uuid) || ':' || hex(image_data)) FROM teams_avatars2"), team + ":01");

    // Columns that no step names keep their values.
    EXPECT_EQ(query("SELECT name || ' ' || creation_date || ' ' || hex(jpeg_data) FROM teams"),
              "Lions 2019-01-01 FFD8FFD9");
    EXPECT_EQ(query("SELECT name || ' ' || time_before || ' ' || color FROM tags WHERE id = 1"), "Goal 5.0 1 0 0");

    // Player data.
    EXPECT_EQ(query("SELECT name FROM players"), "Ana Silva");
    EXPECT_EQ(query("SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM players_metadata ORDER BY id)"),
              "birth_date=2001-04-02 height=182.500000 weight=0.000000 number=9");

    // The tagging in the current document form, still on its media.
    const std::string document = query("SELECT data FROM taggings WHERE id = 1");
    EXPECT_NE(document.find("\"version\":3"), std::string::npos) << document;
    EXPECT_EQ(query("SELECT media_id FROM taggings WHERE id = 1"), "1");
    const std::string taggingUuid = query("SELECT hex(uuid) FROM taggings WHERE id = 1");
    EXPECT_EQ(taggingUuid.size(), 32u);
    if (version >= 34) {
        EXPECT_EQ(taggingUuid, converted(10)) << "renewed only by the update to 34";
    } else {
        EXPECT_NE(taggingUuid, converted(10));
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, OldWorkspaceVersions, ::testing::Values(12, 20, 26, 27, 30, 31, 35, 37, 41),
                         [](const ::testing::TestParamInfo<int>& info) { return "v" + std::to_string(info.param); });

TEST_F(OldWorkspaceTest, AFailedUpdateLeavesTheFileAsItWasAndTheNextOpeningMigrates) {
    loadFixture(37);
    {
        SQLite::Database db = raw();
        db.exec("DROP TABLE teams_avatars");
    }
    const std::string before = sha256Hex(readFile(dbPath()));
    Shared<Workspace> ws;
    workspace::InitDatabaseResult result = open(ws);
    ASSERT_FALSE(result.isOk());
    EXPECT_EQ(result.message().rfind("Failed to migrate database to the newest version", 0), 0u) << result.message();
    EXPECT_NE(result.message().find("teams_avatars"), std::string::npos) << result.message();
    ws.reset();
    EXPECT_EQ(sha256Hex(readFile(dbPath())), before);

    {
        SQLite::Database db = raw();
        db.exec("CREATE TABLE teams_avatars(id INTEGER PRIMARY KEY, team_id INTEGER, image_data BLOB)");
    }
    result = open(ws);
    ASSERT_TRUE(result.isOk()) << result.message();
    EXPECT_EQ(query("PRAGMA user_version"), "42");
    EXPECT_EQ(query("SELECT count(*) FROM teams_avatars2"), "0");
    EXPECT_EQ(query("SELECT count(*) FROM players_avatars2"), "1");
}

}  // namespace
