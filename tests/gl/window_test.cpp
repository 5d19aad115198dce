// The window: sizes, SDL events turned into the program's events, cursors and frame counting.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "gl_test_support.h"
#include "util/image/codec.h"
#include "util/programdata/program_data.h"
#include "util/sdl/video.h"
#include "util/sdl/window_registry.h"
#include "support/test_paths.h"

namespace {

using namespace gltest;

// Collects the events the window sends.
class WindowEvents : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->setEventCallback([this](const WindowEvent& event) { received.push_back(event); });
        SDL_SetModState(KMOD_NONE);
    }

    SDL_Event windowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.windowID = window->sdlWindowId();
        return event;
    }
    SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }
    SDL_Event textEvent(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, text.data(), std::min(text.size(), sizeof event.text.text - 1));
        return event;
    }
    SDL_Event fingerEvent(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    SDL_Event dropEvent(Uint32 type, const char* file = nullptr) {
        SDL_Event event{};
        event.type = type;
        event.drop.file = const_cast<char*>(file);
        return event;
    }
    std::vector<WindowEventKind> kinds() const {
        std::vector<WindowEventKind> list;
        for (const WindowEvent& e : received) list.push_back(e.kind);
        return list;
    }

    std::vector<WindowEvent> received;
};

using WindowSizes = WindowTest;

TEST(WindowCreate, WithoutASizeTheWindowOpensAt1280By720) {
    startVideo();
    WindowSettings settings;
    settings.title = "default size";
    settings.hidden = true;
    uniqptr<Window> window = Window::create(settings);
    EXPECT_EQ(window->pointSize(), (GenericVec::Vec2<i32>{1280, 720}));
    EXPECT_EQ(window->width(), 1280 * static_cast<int>(window->scale()));
    EXPECT_FLOAT_EQ(window->aspect(), 1280.0f / 720.0f);
    EXPECT_EQ(window->title(), "default size");
    EXPECT_EQ(sdl::findWindow(window->sdlWindowId()), window.get());
    const u32 id = window->sdlWindowId();
    window.reset();
    EXPECT_EQ(sdl::findWindow(id), nullptr);
}

TEST(WindowCreate, AWindowSdlCannotMakeIsAnErrorWithSdlsText) {
    startVideo();
    // SDL starts video itself for a window; with a driver that does not exist it cannot.
    const std::string driver = SDL_GetCurrentVideoDriver();
    sdl::quitVideo();
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    WindowSettings settings;
    settings.hidden = true;
    uniqptr<Window> window;
    try {
        window = Window::create(settings);
        ADD_FAILURE() << "a window was made without video";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create window: ", 0), 0u) << error.what();
        EXPECT_GT(std::strlen(error.what()), std::strlen("Cannot create window: "));
    }
    EXPECT_TRUE(sdl::windows().empty());
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    sdl::initVideo();
}

TEST_F(WindowSizes, ResizedIsTakenOnceAndOnlyForANewPixelSize) {
    EXPECT_TRUE(window->takeResized());  // set at creation
    EXPECT_FALSE(window->takeResized());
    window->onResized();
    EXPECT_FALSE(window->takeResized());
    window->setSize(400, 300);
    window->onResized();
    EXPECT_TRUE(window->takeResized());
    EXPECT_EQ(window->width(), 400);
    EXPECT_EQ(window->querySize(), (GenericVec::Vec2<i32>{400, 300}));
    EXPECT_FALSE(window->forcesRedraw());
}

TEST_F(WindowSizes, FramesPerSecondCountsWholeSecondsOfTheClock) {
    u64 now = 0;
    window->setClock([&] { return now; });
    for (int i = 0; i < 30; ++i) {
        now += 20;
        window->countFrame();
    }
    EXPECT_EQ(window->framesPerSecond(), 0u);  // 600 ms so far
    for (int i = 0; i < 30; ++i) {
        now += 20;
        window->countFrame();
    }
    EXPECT_EQ(window->framesPerSecond(), 51u);  // the frame at 1020 ms closes the first second
}

TEST_F(WindowEvents, QuitAndCloseBecomeCloseOnlyWhileEnabled) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(window->handleEvent(quit));
    EXPECT_TRUE(window->handleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE)));
    window->setCloseEnabled(false);
    EXPECT_FALSE(window->handleEvent(quit));
    EXPECT_EQ(kinds(), (std::vector{WindowEventKind::Close, WindowEventKind::Close}));
}

TEST_F(WindowEvents, MinimisedThenExposedRestoresOnce) {
    LogCapture capture;
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(window->isMinimized());
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(countOccurrences(capture.take(), "Window restored"), 1);
    EXPECT_EQ(kinds(), (std::vector{WindowEventKind::Resized, WindowEventKind::Exposed, WindowEventKind::Exposed}));

    received.clear();
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED));
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(kinds(), (std::vector{WindowEventKind::DisplayChanged, WindowEventKind::Resized,
                                    WindowEventKind::FocusLost}));
}

TEST_F(WindowEvents, KeysMapToTheProgramsCodesAndCtrlAddsAControlKey) {
    window->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_KP_5, KMOD_NONE));  // no program code
    EXPECT_TRUE(received.empty());
    window->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_c, KMOD_RCTRL | KMOD_LSHIFT));
    ASSERT_EQ(kinds(), (std::vector{WindowEventKind::ControlKey, WindowEventKind::KeyDown}));
    EXPECT_EQ(received[0].control.key, 48);
    EXPECT_EQ(received[0].control.flags, ControlKeyFlag::Shift);
    EXPECT_EQ(received[1].key.key, 48);
    EXPECT_EQ(received[1].key.modifiers, KeyModifier::Ctrl | KeyModifier::Shift);
    received.clear();
    window->handleEvent(keyEvent(SDL_KEYUP, SDLK_ESCAPE, KMOD_LALT | KMOD_RGUI, true));
    ASSERT_EQ(kinds(), (std::vector{WindowEventKind::KeyUp}));
    EXPECT_EQ(received[0].key.key, 1);
    EXPECT_EQ(received[0].key.repeat, 1);
    EXPECT_EQ(received[0].key.modifiers, KeyModifier::Alt | KeyModifier::Gui);
}

TEST_F(WindowEvents, TextWithCtrlIsDroppedUnlessAltGrProducesIt) {
    SDL_SetModState(KMOD_LCTRL);
    window->handleEvent(textEvent("c"));
    EXPECT_TRUE(received.empty());
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_RALT));
    window->handleEvent(textEvent("@"));
    SDL_SetModState(KMOD_NONE);
    // 29 letters and a three-byte character: 32 bytes would not fit, the character is left out.
    window->handleEvent(textEvent(std::string(29, 'a') + "\xE2\x82"));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_STREQ(received[0].text.text, "@");
    EXPECT_STREQ(received[1].text.text, std::string(29, 'a').c_str());

    received.clear();
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "\xE3\x81\x8B");
    editing.edit.start = 1;
    editing.edit.length = 2;
    window->handleEvent(editing);
    ASSERT_EQ(kinds(), (std::vector{WindowEventKind::TextEditing}));
    EXPECT_STREQ(received[0].text.text, "\xE3\x81\x8B");
    EXPECT_EQ(received[0].text.start, 1);
    EXPECT_EQ(received[0].text.length, 2);
}

TEST_F(WindowEvents, MouseEventsCarryPointsButtonsAndWheelAmounts) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 12;
    motion.motion.y = 34;
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_MIDDLE;
    button.button.x = 5;
    button.button.y = 6;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 0.5f;
    wheel.wheel.preciseY = -2;
    for (const SDL_Event& e : {motion, button, wheel}) window->handleEvent(e);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].mouse.x, 12);
    EXPECT_EQ(received[0].mouse.y, 34);
    EXPECT_EQ(received[1].kind, WindowEventKind::MouseDown);
    EXPECT_EQ(received[1].mouse.button, MouseButton::Middle);
    EXPECT_EQ(received[2].wheel.dx, 0.5f);
    EXPECT_EQ(received[2].wheel.dy, -2.0f);
}

TEST_F(WindowEvents, TouchIsMouseInputInWindowPoints) {
    u64 now = 10000;
    window->setClock([&] { return now; });
    window->handleEvent(fingerEvent(SDL_FINGERDOWN, 0.5f, 0.25f));
    now += 600;
    window->handleEvent(fingerEvent(SDL_FINGERUP, 0.5f, 0.25f));
    ASSERT_EQ(kinds(), (std::vector{WindowEventKind::MouseDown, WindowEventKind::MouseUp}));
    EXPECT_EQ(received[0].mouse.button, MouseButton::Right);
    EXPECT_EQ(received[0].mouse.x, window->pointWidth() / 2);
    EXPECT_EQ(received[0].mouse.y, window->pointHeight() / 4);

    received.clear();
    window->handleEvent(fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f));
    window->handleEvent(fingerEvent(SDL_FINGERMOTION, 0.5f + 17.0f / static_cast<float>(window->pointWidth()), 0.5f));
    window->handleEvent(fingerEvent(SDL_FINGERUP, 0.75f, 0.5f));
    EXPECT_EQ(kinds(), (std::vector{WindowEventKind::MouseMove, WindowEventKind::MouseDown, WindowEventKind::MouseUp}));
    EXPECT_EQ(received[1].mouse.x, window->pointWidth() / 2);
    EXPECT_EQ(received[2].mouse.button, MouseButton::Left);
}

TEST_F(WindowEvents, DroppedFilesArriveAtCompletionUnchangedAndInOrder) {
    window->handleEvent(dropEvent(SDL_DROPBEGIN));
    window->handleEvent(dropEvent(SDL_DROPFILE, "/home/user/match\\day 1.mp4"));
    window->handleEvent(dropEvent(SDL_DROPFILE, "/tmp/second.mp4"));
    EXPECT_TRUE(received.empty());
    std::vector<std::string> paths;
    window->setEventCallback([&](const WindowEvent& event) {
        ASSERT_EQ(event.kind, WindowEventKind::FileDropped);
        paths.emplace_back(event.drop.path);
    });
    window->handleEvent(dropEvent(SDL_DROPCOMPLETE));
    // A backslash is part of a file name on POSIX systems.
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/user/match\\day 1.mp4", "/tmp/second.mp4"}));
    window->handleEvent(dropEvent(SDL_DROPBEGIN));
    window->handleEvent(dropEvent(SDL_DROPCOMPLETE));
    EXPECT_EQ(paths.size(), 2u);
}

// The offscreen driver makes no cursors; the cursor tests also run on Xvfb (see tests/CMakeLists.txt),
// where SDL's cursors are real.
bool driverMakesCursors() {
    SDL_Cursor* probe = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (probe) SDL_FreeCursor(probe);
    return probe != nullptr;
}

using WindowCursors = WindowTest;

TEST_F(WindowCursors, TheNewestLiveRequestDecides) {
    const bool real = driverMakesCursors();
    CursorHandle wait = window->setCursor(CursorKind::Wait);
    SDL_Cursor* waitCursor = SDL_GetCursor();
    CursorHandle move = window->setCursor(CursorKind::Move);
    EXPECT_EQ(window->activeCursorKind(), CursorKind::Move);
    if (real) {
        EXPECT_NE(SDL_GetCursor(), waitCursor);
    }
    move.reset();
    EXPECT_EQ(window->activeCursorKind(), CursorKind::Wait);
    if (real) {
        EXPECT_EQ(SDL_GetCursor(), waitCursor);
    }
    CursorHandle pointer = window->setCursor(CursorKind::Pointer);
    wait.reset();  // an older request going away changes nothing
    EXPECT_EQ(window->activeCursorKind(), CursorKind::Pointer);
    pointer.reset();
    EXPECT_EQ(window->activeCursorKind(), CursorKind::Default);

    CursorHandle outlives = window->setCursor(CursorKind::ResizeVertical);
    window.reset();
    EXPECT_EQ(outlives->window, nullptr);
    outlives.reset();  // releasing after the window is gone touches nothing
}

TEST_F(WindowCursors, AnImageCursorIsLoadedOnce) {
    if (!driverMakesCursors()) GTEST_SKIP() << "the video driver makes no cursors";
    // An archive of its own holding one cursor image.
    Image image = image::allocate(8, 8, Pixel::RGBA32);
    std::memset(image.pixels.data(), 200, image.pixels.size());
    const uniqdata<unsigned char> png = image::encode(image, ImageFileType::PNG);
    programdata_pack::ArchiveWriter writer;
    std::string error;
    ASSERT_TRUE(writer.add("cursors/test.png", {png.data(), png.size()}, programdata_pack::Storage::Stored, &error));
    const std::string path = outputDirectory() + "/cursor_archive";
    ASSERT_TRUE(writer.writeTo(path, &error)) << error;
    ProgramData::shutdown();
    ASSERT_TRUE(ProgramData::initFromFile(path));

    CursorHandle first = window->loadCursorImage("cursors/test.png", {0.5f, 0.5f});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window->activeCursorKind(), CursorKind::FromImage);
    EXPECT_EQ(window->activeCursorImage(), "cursors/test.png");
    // Without the archive the second request is served from the window's cache.
    ProgramData::shutdown();
    CursorHandle second = window->loadCursorImage("cursors/test.png", {0, 0});
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(window->loadCursorImage("cursors/missing.png", {0, 0}), nullptr);
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
}

}  // namespace
