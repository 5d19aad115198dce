// The model catalogue window in a real X window (run by its CTest entry under xvfb-run): the
// pointer, moved and clicked by xdotool, picks a card, whose entry reaches the selection with its
// bounds; the window's close button then calls the selection once with nothing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "gui/widgets/button.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"
#include "visual/model_selector.h"
#include "visual/model_selector_impl.h"

extern char** environ;

namespace {

constexpr const char* XvfbWindowTitle = "orvanta-model-selector-walkthrough";

// Starts xdotool with the arguments; its exit is collected by the caller's loop.
pid_t startXdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

class ModelSelectorOnXvfb : public guitest::MainWindowPicture {
protected:
    ModelSelectorOnXvfb() : MainWindowPicture(1280, 800) {}

    void SetUp() override {
        if (!std::getenv("ORVANTA_RENDER_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
        MainWindowPicture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        root->setAnimationsDisabled(false);
        window->setTitle(XvfbWindowTitle);
        window->show();
        window->setEventCallback([this](const WindowEvent& incoming) {
            gui::Event event(incoming);
            windows->onWindowEvent(*main, event);
            root->onEvent(event);
        });
        assets = std::make_unique<visual::AssetManager>(*renderer);
        shaders = std::make_unique<dynamic_drawing::Shaders>(*assets, *renderer);
    }
    void TearDown() override {
        selector.reset();
        shaders.reset();
        assets.reset();
        if (window) window->setEventCallback({});
        MainWindowPicture::TearDown();
    }

    // One frame of the program's loop: the window's events, a tick, the posted calls and a render.
    void frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) window->handleEvent(event);
        root->tick();
        gui::runQueue(*root->getPhysicalWindow()->eventQueue());
        root->getPhysicalWindow()->invalidate();
        windows->renderAll(context);
    }

    // Runs frames until the condition holds (a minute at most); xdotool must have exited with 0.
    bool runUntil(pid_t xdotool, const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        bool exited = xdotool < 0;
        while (std::chrono::steady_clock::now() < deadline) {
            frame();
            if (!exited) {
                int status = 0;
                if (waitpid(xdotool, &status, WNOHANG) == xdotool) {
                    exited = true;
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
                }
            }
            if (exited && condition()) return true;
        }
        return false;
    }

    // xdotool moves the pointer to the widget's centre in the window and clicks.
    pid_t clickWithXdotool(const gui::Widget& widget) {
        const Vec2f at = widget.cachedPosition + widget.dimensions * 0.5f;
        return startXdotool({"search", "--sync", "--name", XvfbWindowTitle, "mousemove", "--window", "%1",
                             std::to_string(static_cast<int>(at.x)), std::to_string(static_cast<int>(at.y)), "sleep",
                             "0.2", "click", "1"});
    }

    std::unique_ptr<visual::AssetManager> assets;
    std::unique_ptr<dynamic_drawing::Shaders> shaders;
    std::unique_ptr<visual::ModelSelector> selector;
    std::vector<std::optional<visual::ModelEntry>> selections;
};

TEST_F(ModelSelectorOnXvfb, ClickACardThenCloseTheWindow) {
    const std::vector<visual::ModelEntry> entries = visual::catalogueModelEntries();
    ASSERT_GE(entries.size(), 2u);
    selector = std::make_unique<visual::ModelSelector>(
        *root, *assets, *shaders, entries.data(), entries.size(), [this](const visual::ModelEntry* entry) {
            selections.push_back(entry ? std::optional(*entry) : std::nullopt);
        });
    visual::ModelSelector::P& p = selector->impl();
    // The window in the screen's top-left corner, so that all of it lies on the screen.
    ASSERT_TRUE(
        runUntil(startXdotool({"search", "--sync", "--name", XvfbWindowTitle, "windowmove", "--sync", "%1", "0", "0"}),
                 [&] { return p.cardCount() == entries.size(); }));
    // Drawn at least once where they stand, so that their positions are known.
    for (int i = 0; i < 30; ++i) frame();

    gui::Button& card = *p.cardButtons[1];
    ASSERT_TRUE(runUntil(clickWithXdotool(card), [&] { return !selections.empty(); }));
    ASSERT_EQ(selections.size(), 1u);
    ASSERT_TRUE(selections[0].has_value());
    EXPECT_EQ(selections[0]->name, entries[1].name);
    EXPECT_EQ(selections[0]->file, entries[1].file);
    EXPECT_FALSE(selections[0]->bounds.isEmpty());
    EXPECT_TRUE(p.window.lock());

    auto window = std::dynamic_pointer_cast<gui::Window>(p.window.lock());
    ASSERT_TRUE(window && window->closeButton());
    ASSERT_TRUE(runUntil(clickWithXdotool(*window->closeButton()), [&] { return selections.size() >= 2; }));
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_FALSE(selections[1].has_value());
    EXPECT_FALSE(p.window.lock());
}

}  // namespace
