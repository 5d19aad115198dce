#pragma once
// The whole program in a window on SDL's offscreen driver, for pictures of its screens: English
// texts, the key names, the font library, a task runner and a fake clock that frames() advances.
// A fixture registers its categories (and any factories) in SetUp before startProgram(), and calls
// stopProgram() in TearDown before it unregisters them: the program still uses them while it
// cleans up.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/app_test_support.h"
#include "gl_test_support.h"
#include "gui/program_window.h"
#include "gui_render_fixture.h"
#include "program/key_names.h"
#include "util/text/font_library.h"

namespace gltest {

class ProgramPicture : public RendererTest {
protected:
    // Call after RendererTest::SetUp() found a renderer; wrap in ASSERT_NO_FATAL_FAILURE when
    // more set-up follows.
    void startProgram(int width, int height) {
        window->setSize(width, height);
        window->onResized();
        ASSERT_TRUE(language.loadLanguage("en", true));
        initKeyNames();
        fonts = FontLibrary::create();

        runner = std::make_shared<co::TaskRunner>("program", std::make_shared<Waiter>());
        app::InitProgramParams params;
        params.taskRunner = runner;
        params.platform.window = window.get();
        params.platform.renderer = renderer.get();
        params.platform.fontLibrary = fonts.get();
        params.platform.localisation = &language;
        params.platform.userDataDir = userData.path();
        params.platform.windowHidden = [] { return false; };
        params.platform.wakeLoop = [] {};
        params.platform.setCallbackRate = [](int) {};
        params.platform.clockUs = &apptest::fakeClock;
        params.platform.sleepUs = &apptest::fakeSleep;
        program = apptest::runToEnd<Shared<app::Program>>(nullptr, *runner,
                                                          app::Program::initProgram(std::move(params)));
        ASSERT_TRUE(program);
    }
    // Safe to call when the program never started (a skipped or failed SetUp).
    void stopProgram() {
        if (program) {
            WatcherMaster scope;
            apptest::runToEnd(program.get(), *runner, program->safeCleanup(scope));
            program.reset();
        }
        fonts.reset();
    }

    // A new workspace "ws" in the user directory, opened by the program.
    void openNewWorkspace() {
        const std::string path = userData.path() + "/ws";
        std::filesystem::create_directories(path);
        run(program->newWorkspace(path, workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }
    Workspace& ws() { return *program->workspace(); }

    template <class T>
    T run(co::Task<T> task) {
        return apptest::runToEnd<T>(program.get(), *runner, std::move(task));
    }
    void run(co::Task<void> task) { apptest::runToEnd(program.get(), *runner, std::move(task)); }

    // Draws `count` frames 16.7 ms apart on the fake clock.
    void frames(int count) {
        for (int i = 0; i < count; ++i) nextFrame();
    }
    // Draws frames until `done` holds, at most `limit` of them; whether it holds in the end.
    template <class Condition>
    bool frames(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            nextFrame();
        }
        return done();
    }

    // What the program's main window shows.
    guitest::Pixels picture() {
        gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
        EXPECT_TRUE(windows && windows->size() > 0);
        return guitest::readFramebuffer(windows->at(0)->framebuffer, false);
    }

    // A real pause after each frame, for pictures that wait on work of other threads (decoding,
    // thumbnails): the fake clock alone does not give those threads time to run.
    std::chrono::milliseconds framePause{0};

    Localisation language;
    uniqptr<FontLibrary> fonts;
    apptest::TempDir userData;
    Shared<co::TaskRunner> runner;
    Shared<app::Program> program;

private:
    void nextFrame() {
        apptest::fakeNowUs += 16'700;
        program->iterate();
        if (framePause.count() > 0) std::this_thread::sleep_for(framePause);
    }
};

}  // namespace gltest
