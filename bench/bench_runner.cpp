// Coroutine engine costs against bare Boost.Asio in the same run:
// - post-to-start latency of an idle WorkerPool vs. a post to a thread idling in io_context::run;
// - spawn-plus-poll of a task on a TaskRunner (with and without a scope) vs. io_context post+poll
//   and co_spawn+poll;
// - EventQueueImpl post+process vs. io_context post+poll.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "util/co/coro.h"
#include "util/co/event_queue.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "timing_reporter.h"
#include "util/worker_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

// Time from posting to the start of the job, on a pool whose worker is asleep.
template <class Post>
void measurePostToStart(benchmark::State& state, Post&& post) {
    for (auto _ : state) {
        // Let the worker go back to sleep before each post.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::atomic<Clock::rep> startedAt{0};
        const auto posted = Clock::now();
        post([&startedAt] { startedAt.store(Clock::now().time_since_epoch().count(), std::memory_order_release); });
        Clock::rep started;
        while ((started = startedAt.load(std::memory_order_acquire)) == 0) std::this_thread::yield();
        const auto latency = Clock::time_point(Clock::duration(started)) - posted;
        state.SetIterationTime(std::chrono::duration<double>(latency).count());
    }
}

void BM_WorkerPoolPostToStart(benchmark::State& state) {
    WorkerPool pool(1, "BenchPool");
    pool.post([] {});
    pool.waitIdle();
    measurePostToStart(state, [&pool](auto job) { pool.post(std::move(job)); });
}
BENCHMARK(BM_WorkerPoolPostToStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_AsioPostToIdleThread(benchmark::State& state) {
    boost::asio::io_context io;
    auto guard = boost::asio::make_work_guard(io);
    std::thread runner([&io] { io.run(); });
    measurePostToStart(state, [&io](auto job) { boost::asio::post(io, std::move(job)); });
    guard.reset();
    runner.join();
}
BENCHMARK(BM_AsioPostToIdleThread)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

co::Task<void> emptyTask(int* counter) {
    ++*counter;
    co_return;
}

void BM_RunnerSpawnPoll(benchmark::State& state) {
    auto runner = std::make_shared<co::TaskRunner>("bench", std::make_shared<Waiter>());
    WatcherMaster scope;
    int counter = 0;
    for (auto _ : state) {
        co::TaskRunner::spawn(runner, scope, emptyTask(&counter));
        runner->poll();
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RunnerSpawnPoll);

void BM_RunnerStartTaskPoll(benchmark::State& state) {
    auto runner = std::make_shared<co::TaskRunner>("bench", std::make_shared<Waiter>());
    int counter = 0;
    for (auto _ : state) {
        runner->startTask(emptyTask(&counter));
        runner->poll();
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RunnerStartTaskPoll);

void BM_AsioCoSpawnPoll(benchmark::State& state) {
    boost::asio::io_context io(1);
    int counter = 0;
    for (auto _ : state) {
        boost::asio::co_spawn(io, emptyTask(&counter), boost::asio::detached);
        io.poll();
        io.restart();
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_AsioCoSpawnPoll);

void BM_AsioPostPoll(benchmark::State& state) {
    boost::asio::io_context io(1);
    int counter = 0;
    for (auto _ : state) {
        boost::asio::post(io, [&counter] { ++counter; });
        io.poll();
        io.restart();
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_AsioPostPoll);

void BM_EventQueuePostProcess(benchmark::State& state) {
    EventQueueImpl<> queue;
    int counter = 0;
    for (auto _ : state) {
        queue.post([&counter] { ++counter; });
        queue.process(~0u);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_EventQueuePostProcess);

void printRatios(const TimingReporter& reporter) {
    const RatioLine lines[] = {
        {"pool post-to-start / asio post to an idle thread", "BM_WorkerPoolPostToStart/iterations:2000/manual_time",
         "BM_AsioPostToIdleThread/iterations:2000/manual_time"},
        {"runner spawn+poll / asio co_spawn+poll", "BM_RunnerSpawnPoll", "BM_AsioCoSpawnPoll"},
        {"runner startTask+poll / asio co_spawn+poll", "BM_RunnerStartTaskPoll", "BM_AsioCoSpawnPoll"},
        {"runner spawn+poll / asio post+poll", "BM_RunnerSpawnPoll", "BM_AsioPostPoll"},
        {"event queue post+process / asio post+poll", "BM_EventQueuePostProcess", "BM_AsioPostPoll"},
    };
    ::printRatios(reporter, "ratios (time / reference time)", lines);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
