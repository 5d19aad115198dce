#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "workspace/background_jobs.h"

namespace {

// A probe still running when its workspace closes keeps the close waiting (the host it uses may
// go right after); a job that starts after the close never runs.
TEST(BackgroundJobs, CloseWaitsForTheRunningJobAndRefusesLaterOnes) {
    workspace::BackgroundJobs jobs;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread worker([&] { EXPECT_TRUE(jobs.run([&] { entered.set_value(); released.wait(); })); });
    entered.get_future().wait();

    std::atomic<bool> closed{false};
    std::thread closer([&] {
        jobs.close();
        closed = true;
    });
    EXPECT_FALSE(closed.load()) << "close returned while a job was running";
    release.set_value();
    closer.join();
    worker.join();
    EXPECT_TRUE(closed.load());

    bool ran = false;
    EXPECT_FALSE(jobs.run([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

}  // namespace
