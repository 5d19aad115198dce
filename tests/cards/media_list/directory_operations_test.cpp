// Directory operations of the media list without widgets: what is saved when, what a removal
// refuses, and moves of media and directories in one transaction.

#include <gtest/gtest.h>

#include "cards/media_list/directory_operations.h"
#include "workspace/directory_tree.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/workspace_test_support.h"

namespace {

using namespace media_list;

class DirectoryOperationsTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    void insertMedia(const std::string& name, i64 dirId) {
        SQLite::Database db = raw();
        SQLite::Statement statement(
            db, "INSERT INTO media (name, type, m_file_type, dir_id) VALUES (?, 'file', 'video', ?)");
        statement.bind(1, name);
        statement.bind(2, static_cast<int64_t>(dirId));
        statement.exec();
    }
    i64 dirOf(const std::string& name) {
        return std::stoll(query("SELECT dir_id FROM media WHERE name = '" + name + "'"));
    }
    std::string storedTree() { return workspace::infoGet(*ws, "directory_tree").value_or(""); }

    // Closes the workspace (which writes a changed tree) and opens it again.
    void reopen() {
        ws.reset();
        ws = openWorkspace();
    }
    Shared<media::Directory> byName(const Shared<media::Directory>& parent, const std::string& name) {
        return parent->findChildByName(name);
    }

    Shared<Workspace> ws;
};

TEST_F(DirectoryOperationsTest, CreateRenameColourAndRemovePersistTheTree) {
    Shared<media::Directory> root = ws->rootDirectory();
    Shared<media::Directory> season = createDirectory(*ws, root, "Season");
    ASSERT_TRUE(season);
    EXPECT_FALSE(ws->isDirectoryTreeDirty()) << "creating saves at once";
    EXPECT_FALSE(root->isCollapsed()) << "the parent opens so that the tree pane shows the child";
    EXPECT_TRUE(season->isCollapsed());
    // Names are stored as entered: not trimmed, and siblings may share one.
    Shared<media::Directory> blank = createDirectory(*ws, root, "   ");
    Shared<media::Directory> twin = createDirectory(*ws, root, "Season");
    ASSERT_TRUE(blank && twin);
    EXPECT_EQ(twin->id(), blank->id() + 1);
    Shared<media::Directory> deep = createDirectory(*ws, season, "Deep");
    EXPECT_EQ(deep->id(), twin->id() + 1) << "one more than the largest id anywhere in the tree";
    EXPECT_FALSE(createDirectory(*ws, root, ""));
    // The popup's limits hold for every caller: 79 code points go, 80 do not; a rename takes 299.
    std::string longName;
    for (int i = 0; i < 79; ++i) longName += "é";
    EXPECT_TRUE(createDirectory(*ws, root, longName));
    EXPECT_FALSE(createDirectory(*ws, root, longName + "x"));
    EXPECT_TRUE(renameDirectory(*ws, blank, std::string(299, 'r')));
    EXPECT_FALSE(renameDirectory(*ws, blank, std::string(300, 'r')));
    EXPECT_TRUE(renameDirectory(*ws, blank, "   "));
    Shared<media::Directory> trash = ws->trashDirectory();
    EXPECT_FALSE(createDirectory(*ws, trash, "Inside")) << "nothing is created under the trash";

    EXPECT_TRUE(renameDirectory(*ws, twin, "Cup  #2"));
    EXPECT_FALSE(ws->isDirectoryTreeDirty());
    // A colour is only marked: it reaches the database when the workspace closes.
    EXPECT_TRUE(setDirectoryColor(*ws, season, 0.2f, 0.4f, 0.9f));
    EXPECT_TRUE(ws->isDirectoryTreeDirty());
    const std::string before = storedTree();
    reopen();
    root = ws->rootDirectory();
    season = byName(root, "Season");
    ASSERT_TRUE(season);
    EXPECT_TRUE(season->hasColor());
    EXPECT_FLOAT_EQ(season->color()[2], 0.9f);
    EXPECT_TRUE(byName(root, "   "));
    EXPECT_TRUE(byName(root, "Cup  #2"));
    ASSERT_TRUE(byName(season, "Deep"));
    EXPECT_NE(before, storedTree()) << "the colour was written on close";
    EXPECT_TRUE(season->isCollapsed()) << "open nodes are not stored";

    // Removal: refused for the root and for a subtree holding a media anywhere below.
    EXPECT_FALSE(removeDirectory(*ws, root));
    Shared<media::Directory> deepChild = byName(season, "Deep");
    Shared<media::Directory> grandchild = createDirectory(*ws, deepChild, "Grandchild");
    insertMedia("kept", grandchild->id());
    const std::string refusedTree = storedTree();
    EXPECT_FALSE(removeDirectory(*ws, season));
    EXPECT_EQ(storedTree(), refusedTree);
    EXPECT_EQ(root->findChildByName("Season"), season);
    // Empty subdirectories do not hold a directory back: they go with it.
    SQLite::Database db = raw();
    db.exec("DELETE FROM media WHERE name = 'kept'");
    const i64 grandchildId = grandchild->id();
    EXPECT_TRUE(removeDirectory(*ws, season));
    EXPECT_FALSE(ws->findDirectory(grandchildId));
    EXPECT_EQ(storedTree().find("\"U2Vhc29u\""), std::string::npos) << "the saved tree has no Season any more";
    reopen();
    EXPECT_FALSE(byName(ws->rootDirectory(), "Season"));
    EXPECT_TRUE(byName(ws->rootDirectory(), "Cup  #2"));
}

TEST_F(DirectoryOperationsTest, MovesShareOneTransactionAndNeverPutADirectoryBelowItself) {
    Shared<media::Directory> root = ws->rootDirectory();
    Shared<media::Directory> a = createDirectory(*ws, root, "A");
    Shared<media::Directory> b = createDirectory(*ws, a, "B");
    Shared<media::Directory> target = createDirectory(*ws, root, "Target");
    insertMedia("one", 0);
    insertMedia("two", a->id());
    const MediaID one{std::stoi(query("SELECT id FROM media WHERE name = 'one'"))};
    const MediaID two{std::stoi(query("SELECT id FROM media WHERE name = 'two'"))};

    // Into a directory below the moved one: the media move, the directory stays.
    MoveOutcome outcome = moveItemsInto(*ws, b, {{one, {}}, {{}, a->id()}, {{}, {}}, {{}, i64{999}}});
    EXPECT_EQ(outcome.moved, 1u);
    EXPECT_EQ(outcome.total, 4u);
    EXPECT_FALSE(outcome.complete());
    EXPECT_EQ(dirOf("one"), b->id());
    EXPECT_EQ(a->parent().lock(), root);
    EXPECT_FALSE(moveItemsInto(*ws, a, {{{}, a->id()}}).complete()) << "nor into itself";

    outcome = moveItemsInto(*ws, target, {{one, {}}, {two, {}}, {{}, a->id()}});
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(dirOf("one"), target->id());
    EXPECT_EQ(dirOf("two"), target->id());
    EXPECT_EQ(a->parent().lock(), target);
    EXPECT_FALSE(ws->isDirectoryTreeDirty()) << "the tree is saved with the rows";
    // The transaction was committed: another connection sees the rows and the tree.
    reopen();
    Shared<media::Directory> reopenedTarget = ws->rootDirectory()->findChildByName("Target");
    ASSERT_TRUE(reopenedTarget);
    EXPECT_TRUE(reopenedTarget->findChildByName("A"));

    // Into the trash and out again: the trash record follows the row.
    Shared<media::Directory> trash = ws->trashDirectory();
    EXPECT_TRUE(moveItemsInto(*ws, trash, {{one, {}}}).complete());
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan WHERE media_id = " + std::to_string(one.value)), "1");
    EXPECT_TRUE(moveItemsInto(*ws, ws->rootDirectory(), {{one, {}}}).complete());
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan WHERE media_id = " + std::to_string(one.value)), "0");
}

TEST_F(DirectoryOperationsTest, AFailingMoveRollsBackEveryRowOfIt) {
    Shared<media::Directory> target = createDirectory(*ws, ws->rootDirectory(), "Target");
    insertMedia("one", 0);
    const MediaID one{std::stoi(query("SELECT id FROM media WHERE name = 'one'"))};
    // A trigger makes the second row's update fail: the first must not stay moved.
    insertMedia("poison", 0);
    const MediaID poison{std::stoi(query("SELECT id FROM media WHERE name = 'poison'"))};
    {
        SQLite::Database db = raw();
        db.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE OF dir_id ON media WHEN NEW.name = 'poison' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_ANY_THROW(moveItemsInto(*ws, target, {{one, {}}, {poison, {}}}));
    EXPECT_EQ(dirOf("one"), 0);
}

}  // namespace
