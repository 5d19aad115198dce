// The main state's program list: start-up makes one program on the "main" runner, and a restart
// request replaces it by a new one in the same process.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/main_state.h"
#include "app/program.h"
#include "app_test_support.h"
#include "util/co/task_runner.h"

namespace {

TEST(MainState, RestartReplacesTheProgramInTheSameProcess) {
    apptest::TempDir userData;
    app::AppCallbackState callbacks;
    callbacks.state = std::make_unique<app::MainState>();
    app::MainState& state = *callbacks.state;
    state.userDataDir = userData.path();
    state.mainRunner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    state.mainRunner->startTask(state.cleanAndInitProgramTask());
    for (int i = 0; i < 500 && state.programs.empty(); ++i) app::appIterate(callbacks);
    ASSERT_EQ(state.programs.size(), 1u);
    Weak<app::Program> first = state.programs.front();

    state.programs.front()->requestRestart(false);
    EXPECT_EQ(app::appIterate(callbacks), sdl::AppResult::Continue);
    for (int i = 0; i < 500 && (state.programs.empty() || state.programs.front() == first.lock()); ++i)
        app::appIterate(callbacks);
    ASSERT_EQ(state.programs.size(), 1u);
    EXPECT_TRUE(first.expired()) << "the old program is destroyed before the new one is made";
    EXPECT_FALSE(state.programs.front()->isClosing());

    // An exit request ends the loop after starting the clean-up.
    state.programs.front()->requestExit();
    EXPECT_EQ(app::appIterate(callbacks), sdl::AppResult::Success);
    state.finishCleanup(5000);
    EXPECT_TRUE(state.programs.empty());
    callbacks.state.reset();
}

TEST(MainState, QuitRequestWithNoProgramToAskEndsTheLoopNormally) {
    app::AppCallbackState callbacks;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(app::appEvent(callbacks, quit), sdl::AppResult::Continue) << "before start-up made the state";
    callbacks.state = std::make_unique<app::MainState>();
    // The normal end (the quit callback saves and closes), never an exit from event dispatch.
    EXPECT_EQ(app::appEvent(callbacks, quit), sdl::AppResult::Success);
}

}  // namespace
