// Program windows: a window is drawn only when its tree asks for it and presented only when it
// was drawn, restored or resized; a draw that throws is logged and the window still presented;
// secondary windows open with their own physical window and leave the tree after removal. Runs on
// SDL's offscreen driver and once more under Xvfb with real X windows.

#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>

#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/program_window.h"
#include "gui/widgets/window.h"
#include "gui_render_fixture.h"
#include "support/log_capture.h"
#include "util/co/event_queue.h"
#include "util/sdl/window.h"

namespace {

using guitest::DrawnWidget;

class ProgramWindowTest : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        gui::ProgramWindowParams params;
        params.isMain = true;
        windows->create(*root, main, params);
        main->physicalWindow = root->getPhysicalWindow();
        windows->resizeAll();
        widget = gui::makeChild<DrawnWidget>(*root);
        widget->setRect({10, 10}, {50, 50});
        widget->setBackgroundColor({0, 1, 0, 1});
        context.painter = &painter;
        context.stats = &stats;
    }
    void configureRoot(gui::RootConfig& config) override {
        windows = std::make_unique<gui::ProgramWindows>(*renderer);
        if (rootKnowsTheList()) config.programWindows = windows.get();
    }
    virtual bool rootKnowsTheList() const { return true; }
    void TearDown() override {
        widget.reset();
        windows.reset();
        GuiRenderTest::TearDown();
    }

    void frame() { windows->renderAll(context); }
    u64 draws() const { return main->physicalWindow->drawCount(); }

    void sendWindowEvent(::Window& target, SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = target.sdlWindowId();
        event.window.event = static_cast<Uint8>(id);
        target.handleEvent(event);
    }

    uniqptr<gui::ProgramWindows> windows;
    gui::ProgramWindow* main = nullptr;
    Shared<DrawnWidget> widget;
    gui::Painter painter;
    gui::RenderStats stats;
    gui::RenderContext context;
};

TEST_F(ProgramWindowTest, WindowWithNothingInvalidatedIsNeitherRedrawnNorPresented) {
    frame();
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(main->presentCount, 1u);
    EXPECT_EQ(widget->drawCount, 1);

    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(main->presentCount, 1u);
    EXPECT_EQ(widget->drawCount, 1);

    widget->invalidate();
    frame();
    frame();
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(main->presentCount, 2u);
    EXPECT_EQ(widget->drawCount, 2);

    // What was drawn is in the framebuffer that is presented.
    const guitest::Pixels pixels = guitest::readFramebuffer(main->framebuffer, false);
    EXPECT_EQ(pixels.at(30, 30), (gltest::Rgba{0, 255, 0, 255}));
    EXPECT_FALSE(windows->anyVisible()) << "only the main window exists";
}

TEST_F(ProgramWindowTest, RunningTimerRedrawsEveryFrameUntilItEnds) {
    frame();
    widget->scheduleTimer(gui::Easing::Linear, 2.0f / 60.0f, [](float) {}, true);
    frame();
    EXPECT_EQ(draws(), 2u);
    for (int i = 0; i < 3; ++i) {
        root->tick();
        frame();
    }
    const u64 afterTimer = draws();
    frame();
    EXPECT_EQ(draws(), afterTimer);
}

TEST_F(ProgramWindowTest, ResizeWithoutInvalidationPresentsTheOldPictureOnce) {
    frame();
    window->setSize(200, 150);
    window->onResized();
    if (window->width() == 320) GTEST_SKIP() << "the video driver did not resize the window";
    frame();
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(main->presentCount, 2u);
    frame();
    EXPECT_EQ(main->presentCount, 2u);
}

TEST_F(ProgramWindowTest, WindowDrawnWhileMinimisedIsPresentedAfterItIsRestored) {
    frame();
    sendWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window->isMinimized());
    widget->invalidate();
    frame();
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(main->presentCount, 1u);
    frame();
    EXPECT_EQ(main->presentCount, 1u);
    sendWindowEvent(*window, SDL_WINDOWEVENT_EXPOSED);
    ASSERT_FALSE(window->isMinimized());
    frame();
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(main->presentCount, 2u);

    // A restore event forces a present without a redraw.
    windows->onWindowEvent(*main, gui::Event::of(gui::EventKind::Exposed));
    frame();
    EXPECT_EQ(draws(), 2u);
    EXPECT_EQ(main->presentCount, 3u);
}

// Throws from its draw after pushing a clip of its own.
class FailingWidget : public DrawnWidget {
public:
    using DrawnWidget::DrawnWidget;
    void draw(gui::Painter& painter) override {
        DrawnWidget::draw(painter);
        if (fail) throw std::runtime_error("widget draw failed");
    }
    bool fail = true;
};

TEST_F(ProgramWindowTest, DrawThatThrowsIsLoggedAndTheWindowIsStillPresented) {
    auto failing = gui::makeChild<FailingWidget>(*root);
    failing->setRect({100, 10}, {20, 20});
    {
        LogCapture capture;
        frame();
        const std::string log = capture.take();
        EXPECT_NE(log.find("widget draw failed"), std::string::npos) << log;
    }
    EXPECT_EQ(main->presentCount, 1u);

    // Reported to the context's callable too; the next draw starts from clean stacks.
    std::string reported;
    context.onError = [&](const std::exception& error) { reported = error.what(); };
    failing->invalidate();
    frame();
    EXPECT_EQ(reported, "widget draw failed");
    EXPECT_EQ(backend().clips().depth(), 0u);
    EXPECT_EQ(backend().renderTargetDepth(), 0u);

    failing->fail = false;
    widget->setBackgroundColor({0, 0, 1, 1});
    frame();
    const guitest::Pixels pixels = guitest::readFramebuffer(main->framebuffer, false);
    EXPECT_EQ(pixels.at(30, 30), (gltest::Rgba{0, 0, 255, 255}));
}

TEST_F(ProgramWindowTest, SecondaryWindowHasItsOwnTreeAndLeavesItAfterRemoval) {
    int events = 0;
    gui::ProgramWindowParams params;
    params.title = "secondary";
    params.size = std::pair{160, 120};
    params.onEvent = [&](const gui::Event&) { ++events; };
    gui::ProgramWindow* secondary = nullptr;
    windows->create(*root, secondary, params);
    ASSERT_NE(secondary, nullptr);
    ASSERT_NE(secondary->physicalWindow, nullptr);
    EXPECT_EQ(windows->size(), 2u);
    EXPECT_EQ(secondary->framebuffer.size(), (GenericVec::Vec2<u32>{160, 120}));
    EXPECT_EQ(secondary->physicalWindow->dimensions, (Vec2f{160, 120}));
    EXPECT_TRUE(windows->anyVisible());

    auto content = gui::makeChild<DrawnWidget>(*secondary->physicalWindow);
    content->setRect({0, 0}, {40, 40});
    frame();
    EXPECT_EQ(content->drawCount, 1);
    EXPECT_EQ(secondary->presentCount, 1u);
    secondary->window->emitEvent(WindowEvent::make(WindowEventKind::Exposed));
    EXPECT_EQ(events, 1);

    Weak<gui::Widget> physical = secondary->physicalWindow->weak_from_this();
    const std::size_t children = root->children.size();
    windows->remove(secondary);
    EXPECT_EQ(secondary, nullptr);
    EXPECT_EQ(windows->size(), 1u);
    // Still in the tree until the main window's queue runs, with an empty window behind it.
    ASSERT_FALSE(physical.expired());
    auto* leaving = static_cast<gui::PhysicalWindow*>(physical.lock().get());
    EXPECT_EQ(leaving->logicalSize(), (Vec2f{0, 0}));
    EXPECT_TRUE(leaving->children.empty());
    EXPECT_EQ(root->children.size(), children);
    root->getPhysicalWindow()->processRemovals();
    EXPECT_TRUE(physical.expired());
    EXPECT_EQ(root->children.size(), children - 1);
}

// A native gui::Window opens its own record with its content under the record's physical window,
// draws nothing in the main tree, reports the desktop window's close request as an explicit close
// and its focus loss as a dismissal, and takes its record with it when it goes.
TEST_F(ProgramWindowTest, NativeWindowLivesInItsOwnDesktopWindow) {
    gui::WindowParams params;
    params.native = true;
    params.title = "native panel";
    params.size = Vec2f{200, 150};
    auto window = gui::makeChild<gui::Window>(*root, std::move(params));
    ASSERT_TRUE(window->isNative());
    ASSERT_EQ(windows->size(), 2u);
    gui::ProgramWindow* record = window->programWindow();
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->physicalWindow, nullptr);
    EXPECT_EQ(window->getContent()->parent.lock().get(), record->physicalWindow);
    EXPECT_EQ(record->window->title(), "native panel");
    EXPECT_EQ(window->titleText(), nullptr);
    EXPECT_EQ(window->getContent()->dimensions, (Vec2f{200, 150}));

    std::vector<bool> closes;
    window->setOnClose([&](bool explicitClose) { closes.push_back(explicitClose); });
    record->window->emitEvent(WindowEvent::make(WindowEventKind::Close));
    record->window->emitEvent(WindowEvent::make(WindowEventKind::FocusLost));
    // Posted to the desktop window's own queue, which runs once each event is done.
    record->physicalWindow->eventQueue()->process(100);
    EXPECT_EQ(closes, (std::vector<bool>{true, false}));

    // Events of the main tree are not the native window's.
    gui::Event press = gui::Event::pointer(gui::EventKind::MouseDown, 5, 5, 1);
    EXPECT_FALSE(window->onEvent(press));

    auto content = gui::makeChild<DrawnWidget>(*window);
    content->setRect({0, 0}, {40, 40});
    frame();
    EXPECT_EQ(content->drawCount, 1);
    EXPECT_EQ(record->presentCount, 1u);

    window->removeFromParent();
    window.reset();
    EXPECT_EQ(windows->size(), 1u);
    EXPECT_EQ(windows->at(0), main);
}

class ProgramWindowUnknownToRootTest : public ProgramWindowTest {
protected:
    bool rootKnowsTheList() const override { return false; }
};

TEST_F(ProgramWindowUnknownToRootTest, NativeWindowOpensInTheMainTree) {
    gui::WindowParams params;
    params.native = true;
    auto window = gui::makeChild<gui::Window>(*root, std::move(params));
    EXPECT_FALSE(window->isNative());
    EXPECT_EQ(window->programWindow(), nullptr);
    EXPECT_EQ(window->getContent()->parent.lock(), window);
    EXPECT_EQ(windows->size(), 1u);
}

TEST_F(ProgramWindowTest, RemovingARecordThatIsNotListedOnlyNullsTheSlot) {
    gui::ProgramWindow stranger(*renderer);
    gui::ProgramWindow* slot = &stranger;
    windows->remove(slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(windows->size(), 1u);
    EXPECT_EQ(windows->at(0), main);
}

}  // namespace
