#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/media_list/media_list_jobs.h"
#include "util/signal.h"

namespace {

class MediaListJobsTest : public ::testing::Test {
protected:
    void SetUp() override {
        jobs.setClock([this] { return clock; });
        frameSteps = steps();
    }

    void postCells(int count, i64 cost) {
        for (int i = 0; i < count; ++i)
            jobs.cellQueue().post([this, cost] {
                clock += cost;
                ++cellsBuilt;
            });
    }

    MediaListJobs::Steps steps() {
        MediaListJobs::Steps s;
        s.reveal = [this](MediaID id) { revealed.push_back(static_cast<i32>(id.value)); };
        s.listReady = [this] {
            listReady.emit();
            listReady.detachAll();
        };
        s.rebuild = [this] { ++rebuilds; };
        return s;
    }

    i64 clock = 0;
    MediaListJobs jobs;
    int cellsBuilt = 0;
    int rebuilds = 0;
    std::vector<i32> revealed;
    Signal<> listReady;
    MediaListJobs::Steps frameSteps;
};

TEST_F(MediaListJobsTest, CellJobsStopAtTheBudgetButRunAtLeastOne) {
    postCells(10, 5000);
    MediaListJobs::FrameReport first = jobs.frameUpdate(frameSteps);
    // 5, 10, 15 ms are within 16 ms; the fourth job ends at 20 ms and closes the frame.
    EXPECT_EQ(first.cellJobs, 4u);
    EXPECT_EQ(first.microseconds, 20000);
    EXPECT_TRUE(jobs.cellQueueBusy());

    jobs.cellQueue().clear();
    postCells(3, 40000);  // each job alone is over the budget
    EXPECT_EQ(jobs.frameUpdate(frameSteps).cellJobs, 1u);
    EXPECT_EQ(jobs.frameUpdate(frameSteps).cellJobs, 1u);
    EXPECT_EQ(jobs.frameUpdate(frameSteps).cellJobs, 1u);
    EXPECT_EQ(jobs.frameUpdate(frameSteps).cellJobs, 0u);
    EXPECT_FALSE(jobs.cellQueueBusy());
}

TEST_F(MediaListJobsTest, ListReadyIsOneShotAndRevealWaitsForTheListing) {
    WatcherMaster owner;
    int building = 0;
    int ready = 0;
    postCells(6, 5000);
    listReady.subscribe(owner, [&] { building = cellsBuilt; });
    jobs.revealAfterListing(MediaID{42});

    jobs.frameUpdate(frameSteps);  // four cells, list still building
    EXPECT_EQ(building, 0);
    jobs.frameUpdate(frameSteps);  // the last two cells: the listener runs in this frame, once
    EXPECT_EQ(building, 6);
    EXPECT_TRUE(revealed.empty());  // this frame still ran cell jobs
    listReady.subscribe(owner, [&] { ++ready; });
    jobs.frameUpdate(frameSteps);
    EXPECT_EQ(revealed, std::vector<i32>{42});
    EXPECT_EQ(ready, 1);
    jobs.frameUpdate(frameSteps);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(revealed.size(), 1u);
    EXPECT_EQ(building, 6);
}

TEST_F(MediaListJobsTest, RevealWaitsForTheRebuildRequestedWithIt) {
    postCells(2, 1);
    jobs.frameUpdate(frameSteps);  // the list is built in this frame
    jobs.requestRebuild();
    jobs.revealAfterListing(MediaID{7});
    frameSteps.rebuild = [this] {
        ++rebuilds;
        postCells(2, 1);
    };
    jobs.frameUpdate(frameSteps);  // rebuilds; revealing now would select a cell about to go
    EXPECT_TRUE(revealed.empty());
    jobs.frameUpdate(frameSteps);  // the new cells
    EXPECT_TRUE(revealed.empty());
    jobs.frameUpdate(frameSteps);
    EXPECT_EQ(revealed, std::vector<i32>{7});
    EXPECT_EQ(cellsBuilt, 4);
}

TEST_F(MediaListJobsTest, BurstOfRequestsRebuildsOncePerFrame) {
    for (int i = 0; i < 5; ++i) jobs.requestRebuild();
    EXPECT_TRUE(jobs.frameUpdate(frameSteps).rebuilt);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(jobs.frameUpdate(frameSteps).rebuilt);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(MediaListJobsTest, ThumbnailsSixPerFrameDeferredAllAndDroppedJobsNeverRun) {
    int thumbnails = 0;
    int deferred = 0;
    for (int i = 0; i < 14; ++i) jobs.thumbnailQueue().post([&] { ++thumbnails; });
    for (int i = 0; i < 9; ++i) jobs.deferredQueue().post([&] { ++deferred; });
    EXPECT_EQ(jobs.frameUpdate(frameSteps).thumbnailJobs, 6u);
    EXPECT_EQ(deferred, 9);
    EXPECT_EQ(thumbnails, 6);

    postCells(3, 1);
    jobs.dropListJobs();
    jobs.frameUpdate(frameSteps);
    EXPECT_EQ(thumbnails, 6);
    EXPECT_EQ(cellsBuilt, 0);

    WatcherMaster scope;
    jobs.cellQueue().post(scope, [&] { ++cellsBuilt; });
    scope.cancelAll();
    jobs.frameUpdate(frameSteps);
    EXPECT_EQ(cellsBuilt, 0);
}

}  // namespace
