// The directory tree's changed mark against failed writes, and the hybrid drawing queue slot.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "workspace/directory_tree.h"
#include "workspace/hybrid_drawing_queue_slot.h"
#include "workspace/media/directory.h"
#include "workspace_test_support.h"

namespace directory_tree_save_test {

class DirectoryTreeSave : public ws_test::WorkspaceFixture {};

TEST_F(DirectoryTreeSave, AFailedWriteKeepsTheTreeMarkedUntilAWriteSucceeds) {
    Shared<Workspace> ws = openWorkspace();
    ws->rootDirectory()->addChild()->setName("Season");
    ASSERT_TRUE(ws->isDirectoryTreeDirty());

    ws->database().exec("CREATE TEMP TRIGGER refuse_info BEFORE INSERT ON info BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(workspace::saveDirectoryTree(*ws), std::exception);
    EXPECT_TRUE(ws->isDirectoryTreeDirty()) << "the change would be lost until the next edit";

    ws->database().exec("DROP TRIGGER refuse_info");
    workspace::saveDirectoryTree(*ws);
    EXPECT_FALSE(ws->isDirectoryTreeDirty());
    ASSERT_TRUE(workspace::infoGet(*ws, "directory_tree"));
    EXPECT_NE(workspace::infoGet(*ws, "directory_tree")->find("\"children\":[{"), std::string::npos);
}

TEST_F(DirectoryTreeSave, QueueSlotStartsOnceAndStartsAgainAfterReset) {
    Shared<Workspace> ws = openWorkspace();
    workspace::HybridDrawingQueueSlot& slot = ws->hybridDrawingQueue();
    EXPECT_EQ(&slot, &ws->hybridDrawingQueue()) << "one slot per workspace";
    EXPECT_FALSE(slot.isStarted());
    EXPECT_FALSE(slot.queue().isRunning());

    workspace::HybridDrawingQueue& queue = slot.start();
    EXPECT_EQ(&queue, &slot.queue());
    EXPECT_TRUE(slot.isStarted());
    EXPECT_TRUE(queue.isRunning());

    slot.stop();
    EXPECT_FALSE(queue.isRunning());
    EXPECT_TRUE(slot.isStarted()) << "stop leaves the slot started";
    slot.start();
    EXPECT_FALSE(queue.isRunning()) << "a started slot does not start its queue again";

    slot.reset();
    EXPECT_FALSE(slot.isStarted());
    slot.start();
    EXPECT_TRUE(queue.isRunning());
}

}  // namespace directory_tree_save_test
