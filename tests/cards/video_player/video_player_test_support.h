#pragma once
// A video player on the headless toolkit: a fake program host (settings, default key bindings,
// an optional sound output, no renderer), a hand-driven microsecond clock for the playback timer,
// and a scripted clip whose readiness, sound and failures the test decides.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/video_player/player_host.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "gui/gui_test_support.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_paths.h"
#include "util/text/font.h"
#include "workspace/workspace.h"

namespace video_player_test {

class FakePlayerHost final : public PlayerHost {
public:
    explicit FakePlayerHost(gui::Root& root) : root_(root) { buildDefaultKeybindings(bindings); }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settingsRecord; }
    KeybindingContainer& keybindings() override { return bindings; }
    Font& fontRegular() override { return regular; }
    Font& fontThick() override { return thick; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}
    Audio* audioOutput() override { return audio; }
    void revealVideoPanel() override { ++reveals; }
    void toggleVideoPlayerWindow() override { ++windowToggles; }
    gui::Widget* rootContainer() override { return container; }

    Settings settingsRecord;
    KeybindingContainer bindings{"root", ""};
    Font regular;
    Font thick;
    Audio* audio = nullptr;
    int reveals = 0;
    int windowToggles = 0;
    gui::Widget* container = nullptr;

private:
    gui::Root& root_;
};

// The playback timer's clock: microseconds the test moves by hand.
inline u64 clockUs = 0;
inline u64 readClock() { return clockUs; }

// A clip at a frame rate and count of the test's choosing whose position moves only by seeks;
// every frame carries a fresh sound block of 1920 samples (one 25 fps frame of 48 kHz stereo).
class ScriptedClip final : public clip::Clip {
public:
    ScriptedClip(float rate, int frames, clip::ClipKind kind = clip::ClipKind::video)
        : clip::Clip(placeholderWorkspace()), rate_(rate), frames_(frames), kind_(kind) {}
    clip::ClipKind kind() const override { return kind_; }
    void update() override {}
    int frameCount() override { return frames_; }
    bool seekFrame(int frame) override {
        seeks.push_back(frame);
        current_ = frame;
        return true;
    }
    int currentFrame() override {
        if (throwOnFrame) throw std::runtime_error("decoder gone");
        return current_;
    }
    float currentTime() override { return static_cast<float>(current_) / rate_; }
    float duration() override { return static_cast<float>(frames_) / rate_; }
    clip::ClipSize size() override { return {320, 180}; }
    bool isFrameReady() override { return ready; }
    Optional<float> seekProximity() override { return proximity; }
    float fps() override { return rate_; }
    bool acquireFrame(Shared<clip::Frame>& out) override {
        if (throwOnAcquire) throw std::runtime_error("broken stream");
        auto frame = std::make_shared<clip::Frame>();
        frame->width = frameWidth;
        frame->height = frameHeight;
        frame->rotation = rotation;
        frame->highBitDepth = highBitDepth;
        if (withSound) {
            frame->sound.assign(1920, static_cast<i16>(1000 + current_));
            frame->soundId = Uuid::random();
        }
        out = frame;
        return true;
    }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {.drawn = true}; }
    Shared<media::Media> media() override { return mediaRecord; }
    bool isLive() override { return live; }
    bool isStill() override { return kind_ == clip::ClipKind::image; }

    bool ready = true;
    Optional<float> proximity;
    bool live = false;
    bool withSound = true;
    bool throwOnAcquire = false;
    bool throwOnFrame = false;
    Shared<media::Media> mediaRecord;
    int frameWidth = 320;
    int frameHeight = 180;
    int rotation = 0;
    bool highBitDepth = false;
    std::vector<int> seeks;

private:
    // The clip keeps its workspace's address and never reaches it in these tests.
    static Workspace& placeholderWorkspace() {
        alignas(Workspace) static std::byte storage[sizeof(Workspace)];
        return *reinterpret_cast<Workspace*>(storage);
    }

    float rate_;
    int frames_;
    clip::ClipKind kind_;
    int current_ = 0;
};

inline std::string sourceFile(std::string_view relative) {
    std::ifstream in(std::string(test_paths::sourceDir()) + "/" + std::string(relative));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An 800 x 500 player in the main window of a headless root.
class PlayerFixture : public gui_test::RootFixture {
protected:
    void SetUp() override {
        resources["gui/color_themes/default.json"] = sourceFile("resources/gui/color_themes/default.json");
        for (std::string_view layout : {"layouts/card/video_player.xml", "layouts/card/video_player_controls.xml"})
            resources[std::string(layout)] = sourceFile("resources/" + std::string(layout));
        RootFixture::SetUp();
        root->loadTheme();
        host = std::make_unique<FakePlayerHost>(*root);
        parent = add(*root, {0, 0}, {800, 500});
        clockUs = 1'000'000;
        makePlayer({});
    }
    void TearDown() override {
        player.reset();
        parent.reset();
        host.reset();
        RootFixture::TearDown();
    }

    void makePlayer(VideoPlayerOptions options) {
        player.reset();
        player = std::make_shared<VideoPlayer>(*parent, *host, playerWorkspace, options, &readClock);
        frame();
    }

    VideoPlayer::P& state() { return player->state(); }

    // Moves the clock by `periods` frame periods of `fps`, then runs one update and one tick.
    void advance(float periods, float fps = 25.0f) {
        clockUs += static_cast<u64>(periods * 1'000'000.0f / fps);
        state().update();
        state().tick();
    }

    Shared<ScriptedClip> playClip(int frames = 100, float fps = 25.0f) {
        auto clip = std::make_shared<ScriptedClip>(fps, frames);
        player->setClip(clip, true, false);
        state().update();
        return clip;
    }

    uniqptr<FakePlayerHost> host;
    Shared<gui_test::TestWidget> parent;
    Shared<VideoPlayer> player;
    // Handed to players made after it is set; none by default.
    Workspace* playerWorkspace = nullptr;
};

}  // namespace video_player_test
