#include <gtest/gtest.h>

#include "workspace/directory_tree.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/soft_assertions.h"
#include "workspace/workspace.h"
#include "workspace_test_support.h"

namespace {

using ws_test::run;

class CheckTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    MediaID insertMedia(const std::string& dirId) {
        SQLite::Database db = raw();
        db.exec("INSERT INTO media (type, name, dir_id) VALUES ('file', 'm', " + dirId + ")");
        return MediaID{db.getLastInsertRowid()};
    }
    std::string dirOf(MediaID id) { return query("SELECT quote(dir_id) FROM media WHERE id = " + std::to_string(id.value)); }

    // Runs the check and returns its summary line.
    std::string check() {
        ws_test::LogCapture log;
        run(*ws, ws->checkDatabase());
        const std::string lines = log.take();
        const std::size_t at = lines.find("Database check: ");
        if (at == std::string::npos) return lines;
        return lines.substr(at, lines.find('\n', at) - at);
    }

    Shared<Workspace> ws;
};

TEST_F(CheckTest, AConsistentDatabaseIsCleanAndUntouched) {
    insertMedia("0");
    SQLite::Database watcher = raw();
    auto dataVersion = [&] { return watcher.execAndGet("PRAGMA data_version").getInt(); };
    const int before = dataVersion();
    const std::string line = check();
    EXPECT_EQ(line.rfind("Database check: clean, Took ", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "ms");
    EXPECT_EQ(dataVersion(), before) << "nothing was written";
}

TEST_F(CheckTest, OrphanedMediaEndInOneLostDirectoryCreatedOnce) {
    const MediaID a = insertMedia("41");
    const MediaID b = insertMedia("42");
    const MediaID kept = insertMedia("0");
    raw().exec("INSERT INTO media_trashcan VALUES (" + std::to_string(a.value) + ", '2025-01-01T00:00:00Z')");
    EXPECT_EQ(run(*ws, ws->checkDatabaseOrphanedMedias()), 2u);
    ASSERT_EQ(ws->rootDirectory()->childCount(), 1u);
    Shared<media::Directory> lost = ws->rootDirectory()->child(0);
    EXPECT_EQ(lost->name(), "__LOST_DIR__");
    EXPECT_EQ(dirOf(a), std::to_string(lost->id()));
    EXPECT_EQ(dirOf(b), std::to_string(lost->id()));
    EXPECT_EQ(dirOf(kept), "0");
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan"), "0") << "the lost directory is not the trash";
    EXPECT_NE(query("SELECT data FROM info WHERE name = 'directory_tree'").find("X19MT1NUX0RJUl9f"), std::string::npos)
        << "the tree with the new directory was saved at once";
    EXPECT_FALSE(ws->isDirectoryTreeDirty());
}

TEST_F(CheckTest, AnExistingLostDirectoryUnderTheRootIsReusedButNotOneDeeper) {
    Shared<media::Directory> folder = ws->rootDirectory()->addChild();
    Shared<media::Directory> deep = folder->addChild();
    deep->setName("__LOST_DIR__");
    const MediaID a = insertMedia("99");
    EXPECT_EQ(run(*ws, ws->checkDatabaseOrphanedMedias()), 1u);
    ASSERT_EQ(ws->rootDirectory()->childCount(), 2u);
    Shared<media::Directory> top = ws->rootDirectory()->findChildByName("__LOST_DIR__");
    ASSERT_TRUE(top);
    EXPECT_EQ(dirOf(a), std::to_string(top->id()));

    const MediaID b = insertMedia("98");
    EXPECT_EQ(run(*ws, ws->checkDatabaseOrphanedMedias()), 1u);
    EXPECT_EQ(ws->rootDirectory()->childCount(), 2u);
    EXPECT_EQ(dirOf(b), std::to_string(top->id()));
}

TEST_F(CheckTest, AMediaWithoutDirectoryIsMovedWithItsTaggingsKept) {
    const MediaID id = insertMedia("NULL");
    raw().exec("INSERT INTO taggings (media_id, name) VALUES (" + std::to_string(id.value) + ", 'work')");
    EXPECT_EQ(run(*ws, ws->checkDatabaseOrphanedMedias()), 1u);
    EXPECT_EQ(dirOf(id), std::to_string(ws->rootDirectory()->findChildByName("__LOST_DIR__")->id()));
    EXPECT_EQ(query("SELECT count(*) FROM taggings"), "1");
}

TEST_F(CheckTest, RepairsOfTaggingsFileTypesAndShortcutsAreCounted) {
    {
        SQLite::Database db = raw();
        db.exec("INSERT INTO taggings (media_id, name) VALUES (NULL, NULL), (3, NULL), (NULL, 'named')");
        db.exec("INSERT INTO media (type, dir_id, m_file_type) VALUES ('file', 0, 'not_found'), ('file', 0, 'audio')");
        db.exec("INSERT INTO shortcuts (id, uuid) VALUES (1, x'11111111111111111111111111111111'), "
                "(2, x'22222222222222222222222222222222'), (3, x'33333333333333333333333333333333')");
        db.exec("INSERT INTO teams (name, shortcut_uuid) VALUES ('Reds', x'22222222222222222222222222222222')");
    }
    std::vector<std::pair<ShortcutID, std::string>> events;
    WatcherMaster scope;
    ws->shortcutsChanged.subscribe(scope, [&](const ShortcutID& id, const EntityChange& change) {
        EXPECT_EQ(change, EntityChange::removed);
        events.emplace_back(id, query("SELECT count(*) FROM shortcuts WHERE id = " + std::to_string(id.value)));
    });
    EXPECT_EQ(check().rfind("Database check: 4 issue(s) fixed, Took ", 0), 0u);
    EXPECT_EQ(query("SELECT group_concat(quote(name)) FROM taggings ORDER BY id"), "'No name',NULL,'named'");
    EXPECT_EQ(query("SELECT group_concat(m_file_type) FROM media ORDER BY id"), "video,audio");
    EXPECT_EQ(query("SELECT group_concat(id) FROM shortcuts"), "2");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(ShortcutID{1}, std::string("1"))) << "announced before the row is deleted";
    EXPECT_EQ(events[1].first, ShortcutID{3});
}

TEST_F(CheckTest, WithoutARootTheOrphanRepairFindsNothing) {
    insertMedia("77");
    ws->setRootDirectory(nullptr);
    EXPECT_EQ(run(*ws, ws->checkDatabaseOrphanedMedias()), 0u);
    raw().exec("INSERT INTO taggings (media_id, name) VALUES (NULL, NULL)");
    EXPECT_EQ(check().rfind("Database check: 1 issue(s) fixed", 0), 0u);
}

TEST_F(CheckTest, ADamagedRowDoesNotStopTheOpening) {
    insertMedia("55");
    raw().exec("UPDATE media SET depends = 'not a list', uuid = 'text' WHERE 1");
    const MediaID trashed = insertMedia("0");
    raw().exec("INSERT INTO media_trashcan VALUES (" + std::to_string(trashed.value) + ", 'yesterday')");
    ws.reset();
    ws = openWorkspace();
    EXPECT_EQ(ws->softAssertions().count(), 1u);
    ASSERT_FALSE(host.notifications.empty());
    EXPECT_EQ(host.notifications.back().first, NotificationTitle::warning);
    EXPECT_EQ(dirOf(MediaID{1}), std::to_string(ws->rootDirectory()->findChildByName("__LOST_DIR__")->id()));
}

}  // namespace
