#pragma once
// The application state behind the main loop's four callbacks: start-up (appInit), one loop
// iteration (appIterate), one SDL event (appEvent) and the end (appQuit). It keeps the program
// windows in creation order, the "main" task runner on which they are made, restarted and
// cleaned up, and the App.

#include <list>
#include <string>

#include "app/app_platform.h"
#include "app/command_line.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/sdl/app_loop.h"
#include "util/types.h"

namespace co {
class TaskRunner;
}

namespace app {

class Program;

struct MainState : WatcherMaster {
    MainState();
    ~MainState();

    co::Task<void> initProgramTask();
    co::Task<void> cleanAndInitProgramTask();
    co::Task<void> cleanupAllProgramsTask();
    // Runs the "main" runner until no program is left, for at most `timeoutMs`.
    void finishCleanup(u32 timeoutMs);

    std::list<Shared<Program>> programs;
    Shared<co::TaskRunner> mainRunner;
    uniqptr<App> app;
    std::string userDataDir;
    // Clean-up tasks started and not finished yet.
    u32 cleanupsRunning = 0;
};

// The process's state between the callbacks; null until start-up made it.
struct AppCallbackState {
    uniqptr<MainState> state;
    int argc = 0;
    char** argv = nullptr;
};

sdl::AppResult appInit(AppCallbackState& callbackState);
sdl::AppResult appIterate(AppCallbackState& callbackState);
sdl::AppResult appEvent(AppCallbackState& callbackState, const SDL_Event& event);
void appQuit(AppCallbackState& callbackState, sdl::AppResult result);

// Replaces the process by a new instance of the running executable (its real path, never a PATH
// search) with these arguments. Returns only when that failed, after logging why.
void relaunchWithArguments(const std::vector<std::string>& arguments);

}  // namespace app
