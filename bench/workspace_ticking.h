#pragma once
// Driving a workspace from a benchmark as the program's loop does: tasks run on its task runner
// while the caller ticks it, and clips are waited for between ticks.

#include <chrono>
#include <thread>
#include <utility>

#include "clip/clip.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/optional.h"
#include "workspace/workspace.h"

namespace bench {

template <class T>
co::Task<void> storeInto(co::Task<T> task, Optional<T>& out) {
    out.emplace(co_await std::move(task));
}

// Runs the task to its end while ticking the workspace.
template <class T>
T runTicking(Workspace& ws, co::Task<T> task) {
    Optional<T> out;
    ws.taskRunner()->startTask(storeInto<T>(std::move(task), out));
    while (!out) {
        ws.tick();
        std::this_thread::yield();
    }
    return std::move(out.value());
}

// Ticks the workspace until the clip's frame is ready, resting briefly between looks so the
// waiting thread leaves the cores to the decoder.
inline void waitReady(Workspace& ws, clip::Clip& clip) {
    while (!clip.isFrameReady()) {
        ws.tick();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace bench
