#pragma once
// A program window without a display for the shell's tests: a fake main window, a hand-driven
// clock, the archive the build packs (layouts, language tables), a temporary user data directory,
// and helpers that run the program's coroutines to their end on its runner.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "categories/welcome/registration.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "program/key_names.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/localisation.h"
#include "util/programdata/program_data.h"
#include "workspace/workspace.h"
#include "support/test_paths.h"

namespace apptest {

class FakeNativeWindow final : public gui::NativeWindow {
public:
    GenericVec::Vec2<i32> pixelSize() const override { return {1280, 720}; }
    float pixelDensity() const override { return 1.0f; }
    bool hasInputFocus() const override { return true; }
};

// The hand-driven microsecond clock of the program's ticks, pacing and standby. Each reading
// moves it on by 100 us, so that the frame pacing, which also waits on the runner's waiter in
// real time, always reaches its end.
inline std::atomic<u64> fakeNowUs{1'000'000};
inline u64 fakeClock() { return fakeNowUs += 100; }
inline void fakeSleep(u64 us) { fakeNowUs += us; }

// A temporary directory removed with the object.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/orvanta_app_test_XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Polls the runner (and the program's workspace) until the task has ended; raises what it raised.
template <class T>
T runToEnd(app::Program* program, co::TaskRunner& runner, co::Task<T> task) {
    std::optional<T> result;
    bool done = false;
    std::string failure;
    runner.startTask([](co::Task<T> inner, std::optional<T>& out, bool& finished, std::string& error) -> co::Task<void> {
        try {
            out = co_await std::move(inner);
        } catch (const std::exception& e) {
            error = e.what();
        }
        finished = true;
    }(std::move(task), result, done, failure));
    // A minute however busy the machine is, not a count of polls: a loaded machine runs fewer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        runner.poll();
        if (program && program->workspace()) {
            program->workspace()->eventQueue()->process(~0u);
            program->workspace()->taskRunner()->poll();
        }
    }
    EXPECT_TRUE(done) << "the task did not end";
    if (!done) throw std::runtime_error("the task did not end");
    if (!failure.empty()) throw std::runtime_error(failure);
    return std::move(*result);
}

inline void runToEnd(app::Program* program, co::TaskRunner& runner, co::Task<void> task) {
    auto wrapped = [](co::Task<void> inner) -> co::Task<int> {
        co_await std::move(inner);
        co_return 0;
    }(std::move(task));
    runToEnd<int>(program, runner, std::move(wrapped));
}

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramData::isOpen()) {
            ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        }
        localisation.loadLanguage("en", true);
        // The application context registers the key names; these programs run without one.
        initKeyNames();
        // The shell links no category: the program starts on the welcome screen it registers,
        // as the executable's main does. The other types show the placeholder.
        categories::welcome::registerCategories();
    }

    void TearDown() override { destroyProgram(); }

    app::ProgramPlatform platform() {
        app::ProgramPlatform p;
        p.nativeWindow = &window;
        p.localisation = &localisation;
        p.userDataDir = userData.path();
        p.windowHidden = [this] { return hidden.load(); };
        p.wakeLoop = [this] { ++wakeUps; };
        p.setCallbackRate = [this](int mode) { rates.push_back(mode); };
        p.clockUs = &fakeClock;
        p.sleepUs = &fakeSleep;
        return p;
    }

    void startProgram() {
        runner = std::make_shared<co::TaskRunner>("program", std::make_shared<Waiter>());
        app::InitProgramParams params;
        params.taskRunner = runner;
        params.platform = platform();
        program = runToEnd<Shared<app::Program>>(nullptr, *runner, app::Program::initProgram(std::move(params)));
    }

    // The clean-up MainState runs, then the program goes.
    void destroyProgram() {
        if (!program) return;
        WatcherMaster scope;
        runToEnd(program.get(), *runner, program->safeCleanup(scope));
        program.reset();
    }

    // Runs the calls that widgets posted to the main window (clicks, removals).
    void settle() { program->guiRoot()->getPhysicalWindow()->processRemovals(); }

    // Runs what the program's frames would (posted widget calls, the program's queue, its runner
    // and the open workspace's) until the predicate holds, a minute at most.
    template <class Predicate>
    bool pumpUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            settle();
            program->eventQueue()->process(16);
            runner->poll();
            if (Workspace* open = program->workspace()) {
                open->eventQueue()->process(~0u);
                open->taskRunner()->poll();
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // A few frames' worth of the same, for work that needs no particular outcome.
    void pump() {
        for (int i = 0; i < 5; ++i) pumpUntil([] { return true; });
    }

    // Whole program frames: timers, ticks, the open workspace's runners and the window's posted calls.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            program->iterate();
            if (Workspace* open = program->workspace()) {
                open->taskRunner()->poll();
                open->eventQueue()->process(~0u);
            }
            settle();
        }
    }
    // Runs frames until `done` holds; gives up after a minute however busy the machine is.
    template <class F>
    bool framesUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    template <class T>
    T run(co::Task<T> task) {
        return runToEnd<T>(program.get(), *runner, std::move(task));
    }
    void run(co::Task<void> task) { runToEnd(program.get(), *runner, std::move(task)); }

    // Makes a workspace directory with its database.
    std::string makeWorkspaceDir(const std::string& name) {
        const std::string path = userData.path() + "/" + name;
        std::filesystem::create_directories(path);
        workspace::InitSettings settings{true, false, true};
        run(program->newWorkspace(path, settings));
        run(program->cleanupWorkspace(program->watcherMaster()));
        return path;
    }

    TempDir userData;
    FakeNativeWindow window;
    Localisation localisation;
    std::atomic<bool> hidden{false};
    std::atomic<int> wakeUps{0};
    std::vector<int> rates;
    Shared<co::TaskRunner> runner;
    Shared<app::Program> program;
};

}  // namespace apptest
