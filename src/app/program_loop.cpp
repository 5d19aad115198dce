// One iteration of a program: fixed-rate ticks, timers, queues and runners, the frame, and then
// either the frame pacing or standby.

#include <time.h>

#include "app/program.h"
#include "app/program_state.h"
#include "app/shell/bottom_bar_indicators.h"
#include "encoding/encode_jobs_tick.h"
#include "gui/painter.h"
#include "gui/popups/message_box.h"
#include "gui/root.h"
#include "gui/widgets/loading.h"
#include "util/audio/audio.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "util/sdl/app_loop.h"
#include "util/sdl/window.h"
#include "workspace/workspace.h"

namespace app {

namespace {

// Idle time after which a hidden program stands by.
constexpr u64 kStandbyDelayMs = 5000;
// Ticks run per iteration at most; more owed time is dropped.
constexpr u32 kMaxTicksPerIteration = 3;
// The processing managers refresh on every 20th tick: three times a second.
constexpr u32 kProcessingManagerTickInterval = 20;
// The bottom bar's network monitor and live-stream dot, on every 60th tick: once a second.
constexpr u32 kBottomBarIndicatorTickInterval = 60;

}  // namespace

u16 effectiveFps(u32 fps) {
    const u16 low = static_cast<u16>(fps & 0xffff);
    // 0 asks for no limit; an idle window presents nothing, so the vertical sync would not hold
    // the loop either and it would spin. The default limit holds it instead.
    return low == 0 ? kUnlimitedFps : low;
}

ProgramFlags Program::iterate() { return p_->iterate(); }

namespace {

u64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<u64>(now.tv_sec) * 1'000'000'000u + static_cast<u64>(now.tv_nsec);
}

}  // namespace

ProgramFlags Program::P::iterate() {
    const u64 beganNs = frameReport.active() ? monotonicNs() : 0;
    try {
        frameLimiter.begin(effectiveFps(settings.fps));
        while (tickTimer.update(kMaxTicksPerIteration)) tick();
        timerList.runDue(static_cast<i64>(nowMs()));

        program.eventQueue_->process(~0u);
        if (program.taskRunner_) program.taskRunner_->poll();
        if (workspaceHolder) {
            workspaceHolder->eventQueue()->process(~0u);
            workspaceHolder->taskRunner()->poll();
        }

        if (!platform.headless) {
            if (windows) windows->resizeAll();
            frame();
        }
        if (frameReport.active()) {
            const bool busy = (workspaceHolder && workspaceHolder->hasRunningWork()) || gui::Loading::overlaysShown() > 0;
            frameReport.write(beganNs, busy);
        }

        const u64 now = nowMs();
        if (!canStandby()) lastActivityMs = now;
        if (now < lastActivityMs + kStandbyDelayMs) {
            leaveStandby();
            if (program.taskRunner_) {
                std::vector<EventQueueImpl<>*> queues{program.eventQueue_.get()};
                if (workspaceHolder) queues.push_back(workspaceHolder->eventQueue().get());
                frameLimiter.waitQueue(std::span<EventQueueImpl<>* const>(queues.data(), queues.size()),
                                       *program.taskRunner_);
            }
        } else {
            enterStandby();
        }
    } catch (const std::exception& error) {
        program.showUnhandledException(error.what());
    }
    return {closeRequested, restartRequested, forceUpdateRequested};
}

void Program::P::tickProcessingManagers() {
    for (const uniqptr<ProcessingManager>& manager : processingManagers) manager->tick();
}

void Program::P::tick() {
    if (!platform.headless && guiRoot) {
        try {
            guiRoot->tick();
        } catch (const std::exception& error) {
            program.showUnhandledException(error.what());
            return;
        }
    }
    if (workspaceHolder) workspaceHolder->tick();
    if (tickTimer.getTickCount() % kProcessingManagerTickInterval == 0) tickProcessingManagers();
    // The sound output is fed from the main loop; it closes itself after a silence.
    if (platform.audio) platform.audio->tick();
    tickSignal.emit();
    if (tickTimer.getTickCount() % kBottomBarIndicatorTickInterval == 0) updateBottomBarIndicators();
}

void Program::P::updateBottomBarIndicators() {
    app::updateBottomBarIndicators(bottomBar, networkMonitor, settings, workspaceHolder.get(), guiRoot.get());
}

void Program::P::tickEncodeJobs() {
    if (!workspaceHolder || workspaceHolder->processingTaskCount() == 0) return;
    const int limit = settings.encode_job_count_auto
                          ? encoding::automaticEncodeSlotLimit()
                          : encoding::encodeSlotLimit(false, static_cast<int>(settings.encode_max_job_count), 0);
    for (const Shared<encoding::EncodeJob>& job : encoding::tickEncodeJobs(*workspaceHolder, limit)) {
        const std::string text =
            fmt::format("{}: {}", program.translate("VIDEO_ENCODER.CANNOT_RENDER_FILE"), job->statusText());
        log::write(log::Error, "{}", text);
        if (guiRoot) gui::createMessageBox(*guiRoot, watcherMaster, gui::NotificationTitle::ERROR, text);
    }
}

void Program::P::frame() {
    tickEncodeJobs();
    if (!windows) return;
    gui::Painter painter;
    painter.tickProgress = tickTimer.getProgress();
    gui::RenderStats stats;
    gui::RenderContext context;
    context.painter = &painter;
    context.stats = &stats;
    context.onError = [this](const std::exception& error) { program.showUnhandledException(error.what()); };
    windows->renderAll(context);
}

bool Program::P::canStandby() {
    if (platform.headless) return false;
    const bool hidden = platform.windowHidden ? platform.windowHidden()
                                              : (platform.window && platform.window->isMinimized());
    if (!hidden) return false;
    if (windows && windows->anyVisible()) return false;
    // A sound still playing keeps the loop awake to feed it; no video player exists yet.
    if (platform.audio && platform.audio->isStreamOpen()) return false;
    if (workspaceHolder && workspaceHolder->hasRunningWork()) return false;
    return true;
}

void Program::P::enterStandby() {
    if (!inStandby) {
        inStandby = true;
        log::write(log::Debug, "Entered standby mode");
    }
    if (!standbyWake.isArmed()) {
        Func<void()> wake = platform.wakeLoop ? Func<void()>([this] { platform.wakeLoop(); })
                                              : Func<void()>([] { sdl::wakeApp(); });
        standbyWake.arm(program.runnerWaiter_, std::move(wake), [this] {
            return program.eventQueue_->size() > 0 ||
                   (workspaceHolder && workspaceHolder->eventQueue()->size() > 0);
        });
    }
    // The main loop now waits for an event, or for the wake-up of work posted from elsewhere.
    if (platform.setCallbackRate) platform.setCallbackRate(1);
}

void Program::P::leaveStandby() {
    inStandby = false;
    standbyWake.disarm();
    if (platform.setCallbackRate) platform.setCallbackRate(0);
}

}  // namespace app
