#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cards/media_list/media_import_queue.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"
#include "workspace/workspace_test_support.h"

namespace {

class MediaImportQueueTest : public ::testing::Test {
protected:
    MediaImportQueueTest()
        : runner(std::make_shared<co::TaskRunner>("import-test", std::make_shared<Waiter>())),
          queue([this](std::string path) { return importOne(this, std::move(path)); }, [this] { ++finished; }, 5) {}

    static co::Task<bool> importOne(MediaImportQueueTest* self, std::string path) {
        ++self->running;
        self->maxRunning = std::max(self->maxRunning, self->running);
        self->log.push_back("start " + path);
        co_await co::delay(2);
        --self->running;
        if (path == "throws") throw std::runtime_error("broken file");
        self->log.push_back("end " + path);
        co_return true;
    }

    void start() { co::TaskRunner::spawn(runner, scope, queue.run()); }

    void pollUntilFinished(int count) {
        for (int i = 0; i < 20000 && finished < count; ++i) {
            runner->poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    Shared<co::TaskRunner> runner;
    WatcherMaster scope;
    MediaImportQueue queue;
    std::vector<std::string> log;
    int running = 0;
    int maxRunning = 0;
    int finished = 0;
};

TEST_F(MediaImportQueueTest, OneAtATimeInOrderAndAThrowDoesNotStopTheQueue) {
    queue.append("a");
    queue.append("throws");
    start();
    queue.append("b");
    start();  // a second run while the first imports ends at once
    runner->poll();
    EXPECT_TRUE(queue.importing());
    pollUntilFinished(1);
    queue.append("c");
    start();
    pollUntilFinished(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start a", "end a", "start throws", "start b", "end b", "start c", "end c"}));
    EXPECT_EQ(maxRunning, 1);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(queue.importing());
}

TEST_F(MediaImportQueueTest, EmptyQueueAnnouncesTheEndOnce) {
    start();
    pollUntilFinished(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.empty());
}

TEST(MediaImportDroppedPaths, OnlyRegularFiles) {
    ws_test::TempDir dir;
    const std::string file = dir.file("clip.mp4");
    { std::ofstream(file) << "x"; }
    EXPECT_TRUE(isImportableDroppedPath(file));
    EXPECT_FALSE(isImportableDroppedPath(dir.str()));
    EXPECT_FALSE(isImportableDroppedPath(dir.file("missing.mp4")));
    EXPECT_FALSE(isImportableDroppedPath(""));
}

}  // namespace
