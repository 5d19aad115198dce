#include "util/co/coro.h"
#include "app/main_state.h"

#include <SDL.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "app/crash_handler.h"
#include "app/program.h"
#include "app/version.h"
#include "util/co/task_runner.h"
#include "util/curl/curl_utils.h"
#include "util/error.h"
#include "util/log.h"
#include "util/programdata/program_data.h"
#include "util/sdl/window.h"
#include "util/thread_info.h"
#include "util/ticks.h"
#include "util/user_data.h"
#include "workspace/workspace.h"

namespace app {

namespace {

// How long the quit waits for the programs' clean-up (saving the workspace included).
constexpr u32 kQuitCleanupTimeoutMs = 20000;

void pollQuietly(co::TaskRunner& runner) {
    try {
        runner.poll();
    } catch (const std::exception& error) {
        log::write(log::Error, "Task failed: {}", error.what());
    }
}

}  // namespace

MainState::MainState() = default;

MainState::~MainState() {
    programs.clear();
    cancelAll();
}

co::Task<void> MainState::initProgramTask() {
    InitProgramParams params;
    params.taskRunner = std::make_shared<co::TaskRunner>("program", mainRunner->impl().wakeWaiter);
    params.platform.window = app ? app->mainWindow() : nullptr;
    params.platform.renderer = app ? app->renderer() : nullptr;
    params.platform.fontLibrary = app ? app->fontLibrary() : nullptr;
    params.platform.audio = app ? app->audio() : nullptr;
    params.platform.localisation = app ? &app->localisation() : nullptr;
    params.platform.headless = app ? app->isHeadless() : true;
    params.platform.userDataDir = userDataDir;
    params.platform.setCallbackRate = [](int mode) {
        if (App* current = App::instance()) current->setCallbackRate(mode);
    };
    Shared<Program> program = co_await Program::initProgram(std::move(params));
    programs.push_back(std::move(program));
}

co::Task<void> MainState::cleanAndInitProgramTask() {
    co_await cleanupAllProgramsTask();
    co_await initProgramTask();
}

co::Task<void> MainState::cleanupAllProgramsTask() {
    ++cleanupsRunning;
    if (app) app->setCallbackRate(0);
    std::vector<Shared<Program>> copies(programs.begin(), programs.end());
    for (Shared<Program>& program : copies) {
        co_await program->safeCleanup(*this);
        programs.remove(program);
    }
    --cleanupsRunning;
}

void MainState::finishCleanup(u32 timeoutMs) {
    const u64 deadline = getTicksMs() + timeoutMs;
    while (cleanupsRunning > 0 && getTicksMs() < deadline) {
        auto lock = mainRunner->impl().wakeWaiter->lock();
        pollQuietly(*mainRunner);
        for (const Shared<Program>& program : programs) {
            if (program->taskRunner()) pollQuietly(*program->taskRunner());
            if (Workspace* open = program->workspace()) {
                open->eventQueue()->process(~0u);
                pollQuietly(*open->taskRunner());
            }
        }
        if (cleanupsRunning > 0) mainRunner->impl().wakeWaiter->waitFor(lock, 10000);
    }
    if (cleanupsRunning > 0) log::write(log::Error, "The programs' clean-up did not finish within {} ms", timeoutMs);
}

void relaunchWithArguments(const std::vector<std::string>& arguments) {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) {
        log::write(log::Error, "Cannot relaunch: the executable's path is unknown");
        return;
    }
    path[n] = '\0';
    std::vector<std::string> texts;
    App* current = App::instance();
    texts.emplace_back(current && current->getArgs().first > 0 ? current->getArgs().second[0] : path);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    // The new program must not inherit databases, sockets or listeners of this one.
    ::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
    ::execv(path, argv.data());
    log::write(log::Error, "Cannot relaunch {}: {}", path, std::strerror(errno));
}

sdl::AppResult appInit(AppCallbackState& callbackState) {
    try {
        curl_utils::globalInit();
        const std::string userDataDir = getUserDataDir();
        prepareLogFile();
        setVerifyFailureMode(1);
        CrashHandlerOptions crash;
        crash.crashLogPath = crashLogPathIn(userDataDir);
        crash.logFilePath = log::filePath().value_or("");
        installCrashHandler(crash);
        setThreadName("Main");
        std::srand(static_cast<unsigned>(std::time(nullptr)));

        CommandLineOptions options;
        const CommandLineOutcome outcome =
            parseCommandLine(callbackState.argc, callbackState.argv, options, std::cout, std::cerr);
        if (!outcome.run) return outcome.exitStatus == 0 ? sdl::AppResult::Success : sdl::AppResult::Failure;
        if (options.restartTest) {
            relaunchWithArguments({});
            return sdl::AppResult::Failure;
        }
        if (options.curlVerbose) curl_utils::verbose = 1;
        logBanner();

        ProgramData::init();
        initSdl();
        // The updater's launcher window joins start-up with its own issue; until then start-up
        // goes on as if it had said "launch".
        (void)options.skipUpdater;

        auto state = std::make_unique<MainState>();
        state->userDataDir = userDataDir;
        state->mainRunner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
        WindowOptions window;
        window.title = bannerLine();
        window.maximized = true;
        App::create(state->app, callbackState.argc, callbackState.argv, window, nullptr, false);
        refreshCrashModules();
        callbackState.state = std::move(state);
        MainState& s = *callbackState.state;
        s.mainRunner->startTask(s.cleanAndInitProgramTask());
        return sdl::AppResult::Continue;
    } catch (const std::exception& error) {
        showErrorMessage("Critical error: %s", error.what());
        return sdl::AppResult::Failure;
    }
}

sdl::AppResult appIterate(AppCallbackState& callbackState) {
    MainState* state = callbackState.state.get();
    if (!state) return sdl::AppResult::Continue;
    pollQuietly(*state->mainRunner);
    if (state->programs.empty()) {
        // Start-up or a restart: the program is being made; wait for its work, not spin.
        auto lock = state->mainRunner->impl().wakeWaiter->lock();
        pollQuietly(*state->mainRunner);
        if (state->programs.empty()) state->mainRunner->impl().wakeWaiter->waitFor(lock, 10000);
        return sdl::AppResult::Continue;
    }
    std::vector<Shared<Program>> visiting(state->programs.begin(), state->programs.end());
    for (const Shared<Program>& program : visiting) {
        const ProgramFlags flags = program->iterate();
        if (flags.forceUpdate) {
            log::write(log::Debug, "Force-update requested");
            // Settings and the workspace are saved before the process is replaced.
            state->mainRunner->startTask(state->cleanupAllProgramsTask());
            state->finishCleanup(kQuitCleanupTimeoutMs);
            relaunchWithArguments({"--force-update"});
            return sdl::AppResult::Failure;
        }
        if (flags.restart) {
            log::write(log::Debug, "Restart requested");
            state->mainRunner->startTask(state->cleanAndInitProgramTask());
            return sdl::AppResult::Continue;
        }
        if (flags.exit) {
            log::write(log::Debug, "Exit requested");
            state->mainRunner->startTask(state->cleanupAllProgramsTask());
            pollQuietly(*state->mainRunner);
            return sdl::AppResult::Success;
        }
    }
    return sdl::AppResult::Continue;
}

sdl::AppResult appEvent(AppCallbackState& callbackState, const SDL_Event& event) {
    MainState* state = callbackState.state.get();
    if (!state) return sdl::AppResult::Continue;
    // The windows get each event once, through the first program that is not closing.
    for (const Shared<Program>& program : state->programs) {
        if (program->isClosing()) continue;
        program->handleEvent(event);
        return sdl::AppResult::Continue;
    }
    // No program to ask: a quit request ends the application normally.
    if (event.type == SDL_QUIT) return sdl::AppResult::Success;
    if (state->app) state->app->dispatchEvent(event);
    return sdl::AppResult::Continue;
}

void appQuit(AppCallbackState& callbackState, sdl::AppResult) {
    if (MainState* state = callbackState.state.get()) {
        state->mainRunner->startTask(state->cleanupAllProgramsTask());
        // The programs free GL objects: they go while the window and its context exist.
        state->finishCleanup(kQuitCleanupTimeoutMs);
        state->programs.clear();
        App::destroy(state->app);
        callbackState.state.reset();
    }
    ProgramData::shutdown();
    curl_utils::globalCleanup();
    installExitSignalHandler();
}

}  // namespace app
