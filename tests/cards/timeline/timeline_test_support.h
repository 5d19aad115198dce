#pragma once
// A timeline panel on the headless toolkit: a fake program host (settings, default key bindings,
// no shader, a video player that only records pauses), a hand-driven millisecond clock, a clip
// that reports a frame rate and count of the test's choosing, and pointer helpers that place the
// root's mouse before an event goes to the timeline.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/player_host.h"
#include "clip/clip.h"
#include "gui/gui_test_support.h"
#include "gui/key_state.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_paths.h"
#include "util/text/font.h"
#include "workspace/workspace.h"

namespace timeline_test {

class FakeHost final : public PlayerHost {
public:
    explicit FakeHost(gui::Root& root) : root_(root) { buildDefaultKeybindings(bindings); }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settingsRecord; }
    KeybindingContainer& keybindings() override { return bindings; }
    Font& fontRegular() override { return regular; }
    Font& fontThick() override { return thick; }
    EntityShader* entityShader() override { return shader; }
    bool isVideoPlayerPlaying() override { return playing; }
    void setVideoPlayerPaused(bool paused) override {
        pauses.push_back(paused);
        playing = !paused;
    }

    Settings settingsRecord;
    KeybindingContainer bindings{"root", ""};
    Font regular;
    Font thick;
    EntityShader* shader = nullptr;
    bool playing = false;
    std::vector<bool> pauses;

private:
    gui::Root& root_;
};

// A workspace address for objects that keep it and never reach it in these tests (clips, montages).
inline Workspace& placeholderWorkspace() {
    alignas(Workspace) static std::byte storage[sizeof(Workspace)];
    return *reinterpret_cast<Workspace*>(storage);
}

// A clip with a fixed frame rate and count whose position moves only by seeks.
class FixedClip final : public clip::Clip {
public:
    FixedClip(float rate, int frames) : clip::Clip(placeholderWorkspace()), rate_(rate), frames_(frames) {}
    clip::ClipKind kind() const override { return clip::ClipKind::video; }
    void update() override {}
    int frameCount() override { return frames_; }
    bool seekFrame(int frame) override {
        current_ = frame;
        return true;
    }
    int currentFrame() override { return current_; }
    float currentTime() override { return static_cast<float>(current_) / rate_; }
    float duration() override { return static_cast<float>(frames_) / rate_; }
    clip::ClipSize size() override { return {}; }
    bool isFrameReady() override { return true; }
    float fps() override { return rate_; }
    bool acquireFrame(Shared<clip::Frame>&) override { return false; }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

private:
    float rate_;
    int frames_;
    int current_ = 0;
};

// An 800 x 300 panel: the 32-pixel ruler over the track area.
class TimelinePanelFixture : public gui_test::RootFixture {
protected:
    void SetUp() override {
        // The shipped theme, so that the timeline and the ruler find their colours.
        std::ifstream theme(std::string(test_paths::sourceDir()) + "/resources/gui/color_themes/default.json");
        resources["gui/color_themes/default.json"] = std::string(std::istreambuf_iterator<char>(theme), {});
        RootFixture::SetUp();
        root->loadTheme();
        host = std::make_unique<FakeHost>(*root);
        panel = add(*root, {0, 0}, {800, 300});
        buildPanel({});
    }
    void TearDown() override {
        gui::setLeftShiftQuery({});
        gui::setLeftCtrlQuery({});
        area.reset();
        view.reset();
        panel.reset();
        RootFixture::TearDown();
    }

    void buildPanel(const Shared<clip::Clip>& clip) {
        area.reset();
        view.reset();
        panel->clearChildren();
        buildTimelinePanel(*host, clip, panel, view, area);
        view->disableAutoFit();
        frame();
    }

    Vec2f areaOrigin() const { return area->widget().getAbsolutePosition(); }
    Vec2f rulerOrigin() const { return view->widget().getAbsolutePosition(); }

    // Places the root's mouse at (x, y) and returns the event.
    gui::Event pointerEvent(gui::EventKind kind, float x, float y, i32 button = 0) {
        gui::Event event = gui::Event::pointer(kind, static_cast<i32>(x), static_cast<i32>(y), button);
        root->updateMousePosition(event, 1.0f, 1.0f);
        return event;
    }

    Timeline::Clock clock() {
        return [this] { return nowMs; };
    }

    uniqptr<FakeHost> host;
    Shared<gui_test::TestWidget> panel;
    Shared<TimelineView> view;
    Shared<TimelineArea> area;
    i64 nowMs = 1000;
};

inline u64 keyOf(std::size_t n) { return static_cast<u64>(0x1000 + n); }

}  // namespace timeline_test
