// The video player card on a real OpenGL context: the render target's size (8 pixels at least, a
// quarter turn, a sample aspect ratio), a still picture over white, and the frame-number barcode
// video played through the real decoder with its sound going to SDL's disk driver, pictured mid-play
// into build/test-output/video_player.png.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include <unistd.h>

#include "cards/video_player/duplicated_view.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_controls.h"
#include "cards/video_player/video_player_marks.h"
#include "cards/video_player/video_player_state.h"
#include "clip/audio.h"
#include "clip/frame_draw.h"
#include "clip/video.h"
#include "clip/video_test_support.h"
#include "gui/key_state.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/program_window.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "util/audio/audio.h"
#include "util/dialogs/dialog_host.h"
#include "util/image/load.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"

namespace {

class PlayerPictureHost final : public PlayerHost {
public:
    PlayerPictureHost(gui::Root& root, Renderer& renderer, Font& regular, Font& thick)
        : root_(root), renderer_(renderer), regular_(regular), thick_(thick) {
        buildDefaultKeybindings(bindings_);
    }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return regular_; }
    Font& fontThick() override { return thick_; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}
    Renderer* renderer() override { return &renderer_; }
    Audio* audioOutput() override { return audio; }
    void describeDialogHost(DialogHost& host) override { host.events = events; }

    Audio* audio = nullptr;
    SharedEventQueue events = std::make_shared<EventQueueImpl<>>();

private:
    gui::Root& root_;
    Renderer& renderer_;
    Font& regular_;
    Font& thick_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
};

// A clip whose frames carry the picture size, rotation and sample aspect ratio of the test's
// choosing; a still one draws a half-transparent blue square over its target.
class PlayerShapedClip final : public clip::Clip {
public:
    PlayerShapedClip(clip::ClipKind kind, int width, int height, int rotation, float sampleAspect)
        : clip::Clip(placeholderWorkspace()),
          kind_(kind),
          width_(width),
          height_(height),
          rotation_(rotation),
          sampleAspect_(sampleAspect) {}
    clip::ClipKind kind() const override { return kind_; }
    void update() override {}
    int frameCount() override { return 1; }
    bool seekFrame(int) override { return true; }
    int currentFrame() override { return 0; }
    float currentTime() override { return 0; }
    float duration() override { return 1; }
    clip::ClipSize size() override { return {static_cast<u32>(width_), static_cast<u32>(height_)}; }
    bool isFrameReady() override { return true; }
    float fps() override { return 25; }
    bool acquireFrame(Shared<clip::Frame>& out) override {
        out = std::make_shared<clip::Frame>();
        out->width = width_;
        out->height = height_;
        out->rotation = rotation_;
        out->sampleAspectRatio = sampleAspect_;
        return true;
    }
    clip::RenderResult render(Renderer& renderer, Framebuffer& target, const clip::RenderOptions&) override {
        if (kind_ == clip::ClipKind::image) {
            StateGuard bound = renderer.pushFramebuffer(&target);
            StateGuard blend = renderer.pushBlendAlpha();
            renderer.pushMatrix(Mat4::ortho(0, 1, 0, 1));
            renderer.drawRect({0.1f, 0.2f, 0.9f, 0.5f}, {0.25f, 0.25f}, {0.5f, 0.5f});
            renderer.popMatrix();
        }
        return {.drawn = true};
    }
    Shared<media::Media> media() override { return nullptr; }
    bool isStill() override { return kind_ == clip::ClipKind::image; }

private:
    static Workspace& placeholderWorkspace() {
        alignas(Workspace) static std::byte storage[sizeof(Workspace)];
        return *reinterpret_cast<Workspace*>(storage);
    }
    clip::ClipKind kind_;
    int width_;
    int height_;
    int rotation_;
    float sampleAspect_;
};

class VideoPlayerTarget : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        host = std::make_unique<PlayerPictureHost>(*root, *renderer, regular, thick);
        screen = std::make_unique<Framebuffer>(*renderer);
    }
    void TearDown() override {
        player.reset();
        if (offscreen) offscreen->removeFromParent();
        offscreen.reset();
        parent.reset();
        screen.reset();
        host.reset();
        GuiRenderTest::TearDown();
    }

    // A player over a parent of that size, showing the clip's frame once.
    Framebuffer& show(Vec2f size, const Shared<clip::Clip>& clip) {
        player.reset();
        if (offscreen) offscreen->removeFromParent();
        offscreen = makeOffscreen(*screen, static_cast<int>(size.x), static_cast<int>(size.y));
        parent = gui::makeChild<guitest::DrawnWidget>(*offscreen);
        parent->setRect({0, 0}, size);
        player = std::make_shared<VideoPlayer>(*parent, *host, nullptr, VideoPlayerOptions{});
        renderOffscreen(*offscreen, *screen);
        player->setClip(clip, false, false);
        // A paused player takes its first frame at the first frame period.
        for (int i = 0; i < 100 && !player->renderTarget()->isCreated(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            player->state().update();
            player->state().tick();
        }
        return *player->renderTarget();
    }

    uniqptr<PlayerPictureHost> host;
    uniqptr<Framebuffer> screen;
    Shared<gui::Offscreen> offscreen;
    Shared<guitest::DrawnWidget> parent;
    Shared<VideoPlayer> player;
};

TEST_F(VideoPlayerTarget, FitsTheViewportWithTheFramesDisplayShape) {
    struct Case {
        const char* name;
        Vec2f size;
        int width;
        int height;
        int rotation;
        float sampleAspect;
        float expectedAspect;
    };
    const Case cases[] = {
        {"plain", {800, 600}, 320, 180, 0, 1.0f, 320.0f / 180.0f},
        {"quarter turn", {800, 600}, 320, 180, 1, 1.0f, 180.0f / 320.0f},
        {"anamorphic", {800, 600}, 720, 576, 0, 4.0f / 3.0f, 720.0f / 576.0f * 4.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer& target = show(c.size, std::make_shared<PlayerShapedClip>(clip::ClipKind::video, c.width, c.height,
                                                                              c.rotation, c.sampleAspect));
        ASSERT_TRUE(target.isCreated());
        const float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
        EXPECT_NEAR(aspect, c.expectedAspect, 0.02f);
        EXPECT_GE(target.height(), 8u);
        EXPECT_LE(static_cast<float>(target.height()), player->viewport()->dimensions.y + 1.0f);
        // Shown whole inside the pane, touching it on one axis: fitted, never cropped to fill.
        renderOffscreen(*offscreen, *screen);
        const gui::Image& viewport = *player->viewport();
        const Vec2f drawn = viewport.getDrawnSize();
        const Vec2f pane = viewport.dimensions;
        EXPECT_LE(drawn.x, pane.x + 1.0f);
        EXPECT_LE(drawn.y, pane.y + 1.0f);
        EXPECT_TRUE(std::fabs(drawn.x - pane.x) <= 1.0f || std::fabs(drawn.y - pane.y) <= 1.0f);
        EXPECT_NEAR(drawn.x / drawn.y, c.expectedAspect, 0.02f);
    }
    // The controls pane leaves the viewport a few pixels high: the target keeps 8.
    Framebuffer& tiny = show({400, 58}, std::make_shared<PlayerShapedClip>(clip::ClipKind::video, 320, 180, 0, 1.0f));
    EXPECT_LT(player->viewport()->dimensions.y, 8.0f);
    EXPECT_EQ(tiny.height(), 8u);
    EXPECT_EQ(tiny.width(), 14u);
}

TEST_F(VideoPlayerTarget, AStillPictureLiesOnWhite) {
    Framebuffer& target = show({400, 300},
                               std::make_shared<PlayerShapedClip>(clip::ClipKind::image, 400, 300, 0, 1.0f));
    Image picture = target.readImage();
    ASSERT_GT(picture.width, 0);
    auto at = [&](int x, int y) {
        const unsigned char* p = picture.pixels.data() + static_cast<std::size_t>(y) * picture.stride + 3 * x;
        return gltest::Rgba{p[0], p[1], p[2], 255};
    };
    const gltest::Rgba corner = at(2, 2);
    EXPECT_GT(corner.r, 250);
    EXPECT_GT(corner.g, 250);
    EXPECT_GT(corner.b, 250);
    // Half blue over white.
    const gltest::Rgba centre = at(picture.width / 2, picture.height / 2);
    EXPECT_NEAR(centre.r, 140, 12);
    EXPECT_NEAR(centre.b, 242, 12);
}

// ---- the barcode video through the real decoder ----

class PlayerShaderHost final : public ws_test::FakeHost {
public:
    clip::YuvShader* yuvShader() override { return shader; }
    clip::YuvShader* shader = nullptr;
};

// The frame number of a barcode picture read back bottom row first; -1 when no row of bars is found.
int playerBarcodeOfTarget(const Image& picture) {
    for (int quarter : {1, 3}) {
        const int y = picture.height * quarter / 4;
        int number = 0;
        bool clean = true;
        for (int bit = 0; bit < 12; ++bit) {
            const int x = static_cast<int>((bit + 0.5) * picture.width / 12.0);
            const int v = picture.pixels.data()[static_cast<std::size_t>(y) * picture.stride + 3 * x];
            if (v > 90 && v < 170) clean = false;
            if (v >= 170) number |= 1 << bit;
        }
        if (clean) return number;
    }
    return -1;
}

class VideoPlayerOnXvfb : public guitest::GuiRenderTest {
protected:
    void TearDown() override {
        player.reset();
        if (offscreen) offscreen->removeFromParent();
        offscreen.reset();
        clip.reset();
        ws.reset();
        host.reset();
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GuiRenderTest::TearDown();
    }

    ws_test::TempDir dir;
    PlayerShaderHost wsHost;
    clip::YuvShader shader;
    Shared<Workspace> ws;
    uniqptr<Audio> audio;
    uniqptr<PlayerPictureHost> host;
    uniqptr<Framebuffer> picture;
    Shared<gui::Offscreen> offscreen;
    Shared<clip::Video> clip;
    Shared<VideoPlayer> player;
};

TEST_F(VideoPlayerOnXvfb, PlaysTheBarcodeInOrderWithItsSound) {
    const std::string video = test_media::barcodeMp4();
    if (video.empty()) GTEST_SKIP() << "ffmpeg cannot make the barcode video";
    // One file per process: the suite also runs on Xvfb at the same time.
    const std::string soundFile = std::string(test_paths::testOutputDir()) + "/video_player_sound_" +
                                  std::to_string(getpid()) + ".raw";
    std::remove(soundFile.c_str());
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", soundFile.c_str(), 1);
    audio = std::make_unique<Audio>();
    audio->init();

    ASSERT_TRUE(shader.create(*renderer));
    wsHost.shader = &shader;
    ws = workspace::makeWorkspace(&wsHost, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    clip = std::make_shared<clip::Video>(*ws);
    auto media = std::make_shared<media::File>(*ws, MediaID{1}, true);
    media->setPath(video);
    AsyncResult<Shared<clip::Clip>> loaded = video_test::runTicking(*ws, clip->load(media, {}, false));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText();

    host = std::make_unique<PlayerPictureHost>(*root, *renderer, regular, thick);
    host->audio = audio.get();
    picture = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*picture, 640, 420);
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, ws.get(), VideoPlayerOptions{});
    renderOffscreen(*offscreen, *picture);
    // Cleared before the player goes (a group must not outlive its player).
    VideoPlayerMarks marks(*player);
    marks.add(125, "Goal", 1.0f, 0.8f, 0.1f);

    std::vector<int> shown;
    int framesRendered = 0;
    SignalConnection<Framebuffer*> watch;
    player->frameRendered.connect(watch, [&](Framebuffer* target) {
        ++framesRendered;
        shown.push_back(playerBarcodeOfTarget(target->readImage()));
    });
    player->setClip(clip, true, false);
    // Three seconds of playback, longer on a machine too busy to show twenty frames in them.
    const auto start = std::chrono::steady_clock::now();
    auto playing = [&] {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed > std::chrono::seconds(60)) return false;
        return elapsed < std::chrono::seconds(3) || shown.size() <= 20u;
    };
    while (playing()) {
        ws->tick();
        player->state().update();
        player->state().tick();
        audio->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    player->setPaused(true);
    // The card mid-play: picture, time and duration, the slider with its mark.
    player->state().tick();
    const guitest::Pixels pixels = renderOffscreen(*offscreen, *picture);
    pixels.savePng("video_player.png");

    ASSERT_GT(shown.size(), 20u);
    int previous = -1;
    int outOfOrder = 0;
    for (int number : shown) {
        EXPECT_GE(number, 0);
        if (number <= previous) ++outOfOrder;
        previous = std::max(previous, number);
    }
    EXPECT_EQ(outOfOrder, 0) << "frames shown again or backwards";
    VideoPlayerControls& controls = *player->state().controls;
    EXPECT_EQ(controls.durationText().getText(), "00:08");
    EXPECT_EQ(controls.marksStrip().children.size(), 1u);

    // The sound that reached the disk driver: 48 kHz stereo of 16-bit samples, not silent, about
    // one 40 ms block (1920 stereo frames) for each frame shown.
    watch.disconnect();
    marks.clear();
    player.reset();
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::ifstream in(soundFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t stereoFrames = bytes.size() / 4;
    std::size_t loud = 0;
    for (std::size_t i = 0; i < stereoFrames; ++i) {
        i16 left = 0;
        std::memcpy(&left, bytes.data() + 4 * i, 2);
        if (std::abs(left) > 1000) ++loud;
    }
    EXPECT_GT(loud, 0u);
    const double blocks = static_cast<double>(loud) / 1920.0;
    // About one block for each frame the video played (the decoder hands sound over in pieces of
    // its own sizes). A busy machine draws fewer frames than play, as the sound goes on: the
    // played ones are those up to the last picture shown. Under load a frame may also find the
    // queue full and skip its block, by design, so fewer blocks are allowed.
    const int framesPlayed = shown.empty() ? 0 : shown.back() + 1;
    EXPECT_LE(blocks, framesPlayed * 1.1 + 2) << loud << " loud stereo frames";
    EXPECT_GE(blocks, framesRendered * 0.5) << loud << " loud stereo frames";
    std::remove(soundFile.c_str());
}

// The player as a user meets it, on the real decoder and, under Xvfb, real X windows: the barcode
// plays, Shift+wheel over the picture zooms in, a region dragged after the tools menu's entry is
// saved through the save dialog, and the controls bar's duplicate button opens a second window
// showing the same frame. Pictures: video_player_try.png and duplicated_view_try.png.
class VideoPlayerTry : public VideoPlayerOnXvfb {
protected:
    void configureRoot(gui::RootConfig& config) override {
        windows = std::make_unique<gui::ProgramWindows>(*renderer);
        config.programWindows = windows.get();
    }
    void TearDown() override {
        gui::setLeftShiftQuery(nullptr);
        player.reset();
        if (offscreen) offscreen->removeFromParent();
        offscreen.reset();
        windows.reset();
        VideoPlayerOnXvfb::TearDown();
    }
    void pump(int frames) {
        gui::Painter painter;
        gui::RenderContext context;
        context.painter = &painter;
        for (int i = 0; i < frames; ++i) {
            ws->tick();
            host->events->process(4);
            player->state().update();
            player->state().tick();
            root->tick();
            windows->renderAll(context);
            renderOffscreen(*offscreen, *picture);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
    // A pointer event at a point of the card (the offscreen lies at the root's origin).
    void pointer(gui::EventKind kind, Vec2f at, i32 button = 1) {
        gui::Event event = gui::Event::pointer(kind, static_cast<i32>(at.x), static_cast<i32>(at.y), button);
        root->onEvent(event);
    }
    uniqptr<gui::ProgramWindows> windows;
};

TEST_F(VideoPlayerTry, ZoomsWithShiftWheelSavesARegionAndMirrorsThePicture) {
    const std::string video = test_media::barcodeMp4();
    if (video.empty()) GTEST_SKIP() << "ffmpeg cannot make the barcode video";
    ASSERT_TRUE(shader.create(*renderer));
    wsHost.shader = &shader;
    ws = workspace::makeWorkspace(&wsHost, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    clip = std::make_shared<clip::Video>(*ws);
    auto media = std::make_shared<media::File>(*ws, MediaID{1}, true);
    media->setPath(video);
    AsyncResult<Shared<clip::Clip>> loaded = video_test::runTicking(*ws, clip->load(media, {}, false));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText();

    host = std::make_unique<PlayerPictureHost>(*root, *renderer, regular, thick);
    picture = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*picture, 640, 420);
    offscreen->setPosition({0, 0});
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, ws.get(), VideoPlayerOptions{});
    VideoPlayer::P& p = player->state();
    player->setClip(clip, true, false);
    pump(40);
    ASSERT_TRUE(player->renderTarget()->isCreated());

    // Shift+wheel over the picture: two steps up.
    const gui::Image& viewport = *player->viewport();
    const Vec2f centre = viewport.cachedPosition + viewport.dimensions * 0.5f;
    pointer(gui::EventKind::MouseMove, centre);
    gui::setLeftShiftQuery([] { return true; });
    gui::Event wheel = gui::Event::of(gui::EventKind::MouseWheel);
    wheel.wheel.dy = 2.0f;
    root->onEvent(wheel);
    gui::setLeftShiftQuery(nullptr);
    EXPECT_FLOAT_EQ(p.zoom.zoomTarget, 1.25f);
    pump(30);
    EXPECT_GT(p.zoom.zoomCurrent, 1.2f);

    // The tools menu's region entry, then a drag over the left half of the picture, saved through
    // a fake zenity that answers a path.
    const std::filesystem::path shots = std::filesystem::path(test_paths::testOutputDir()) / "player_try";
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots / "bin");
    const std::string regionFile = (shots / "region.png").string();
    {
        std::ofstream tool(shots / "bin" / "zenity");
        tool << "#!/bin/sh\nprintf '%s\\n' '" << regionFile << "'\n";
    }
    ::chmod((shots / "bin" / "zenity").c_str(), 0755);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (shots / "bin").c_str(), 1);
    player->setPaused(true);
    pump(2);
    p.startScreenshotRegion();
    const Vec2f at = viewport.getDrawnPosition();
    const Vec2f size = viewport.getDrawnSize();
    pointer(gui::EventKind::MouseMove, at + Vec2f{2.0f, 2.0f});
    pointer(gui::EventKind::MouseDown, at + Vec2f{2.0f, 2.0f});
    root->tick();
    pointer(gui::EventKind::MouseMove, at + Vec2f{size.x * 0.5f, size.y - 2.0f});
    root->tick();
    pointer(gui::EventKind::MouseUp, at + Vec2f{size.x * 0.5f, size.y - 2.0f});
    for (int i = 0; i < 200 && !std::filesystem::exists(regionFile); ++i) pump(1);
    setenv("PATH", savedPath.c_str(), 1);
    const std::optional<Image> region = image::load(ImageSource{regionFile, true});
    ASSERT_TRUE(region);
    // About the left half of the clip's 320 x 180.
    EXPECT_NEAR(region->width, 160, 6);
    EXPECT_NEAR(region->height, 180, 6);

    // The controls bar's duplicate button opens a second window with the same picture.
    player->setPaused(false);
    p.controls->button("button_duplicate").click();
    pump(90);
    ASSERT_EQ(p.duplicatedViews.size(), 1u);
    DuplicatedView& view = *p.duplicatedViews[0];
    gui::PhysicalWindow* second = view.image().getPhysicalWindow();
    ASSERT_NE(second, nullptr);
    gui::ProgramWindow* record = nullptr;
    for (std::size_t i = 0; i < windows->size(); ++i)
        if (windows->at(i)->physicalWindow == second) record = windows->at(i);
    ASSERT_NE(record, nullptr);
    player->setPaused(true);
    pump(3);
    const guitest::Pixels mirrored = guitest::readFramebuffer(record->framebuffer, false);
    mirrored.savePng("duplicated_view_try.png");
    const guitest::Pixels shown = renderOffscreen(*offscreen, *picture);
    shown.savePng("video_player_try.png");
    // Both show the barcode's grey lower half.
    const Vec2f mirrorAt = view.image().getDrawnPosition() * second->getScale();
    const Vec2f mirrorSize = view.image().getDrawnSize() * second->getScale();
    const guitest::Rgba grey = mirrored.at(static_cast<int>(mirrorAt.x + mirrorSize.x * 0.5f),
                                           static_cast<int>(mirrorAt.y + mirrorSize.y * 0.8f));
    EXPECT_NEAR(grey.r, 128, 20);
    EXPECT_NEAR(grey.g, 128, 20);
    EXPECT_GE(static_cast<int>(player->renderTarget()->height()), view.requiredHeight());
    player.reset();
}

// Real media through the real decoders: a 10-bit copy of the barcode raises the "HDR" button and
// says so in the information text; a 1 kHz sine, sound only, peaks on the sound page's spectrum
// at the bars nearest 1 kHz.
TEST_F(VideoPlayerOnXvfb, ATenBitVideoShowsTheHdrButtonAndASineItsSpectrumPeak) {
    const std::string tenBit = test_media::barcodeTenBitMp4();
    const std::string sine = test_media::sineKilohertzM4a();
    if (tenBit.empty() || sine.empty()) GTEST_SKIP() << "ffmpeg cannot make the test media";
    ASSERT_TRUE(shader.create(*renderer));
    wsHost.shader = &shader;
    ws = workspace::makeWorkspace(&wsHost, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    clip = std::make_shared<clip::Video>(*ws);
    auto media = std::make_shared<media::File>(*ws, MediaID{1}, true);
    media->setPath(tenBit);
    AsyncResult<Shared<clip::Clip>> loaded = video_test::runTicking(*ws, clip->load(media, {}, false));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText();

    // Sound on SDL's dummy driver: the sound page's spectrum is fed with what is played.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = std::make_unique<Audio>();
    audio->init();
    host = std::make_unique<PlayerPictureHost>(*root, *renderer, regular, thick);
    host->audio = audio.get();
    picture = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*picture, 640, 420);
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, ws.get(), VideoPlayerOptions{});
    VideoPlayer::P& p = player->state();
    renderOffscreen(*offscreen, *picture);
    player->setClip(clip, true, false);
    for (int i = 0; i < 300 && !p.hdrButton.lock(); ++i) {
        ws->tick();
        p.update();
        p.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    ASSERT_TRUE(p.hdrButton.lock());
    EXPECT_EQ(p.toolbarRow.lock()->children.front(), p.hdrButton.lock());
    EXPECT_NE(p.videoInfoText().find("[HDR 1]"), std::string::npos) << p.videoInfoText();

    auto sound = std::make_shared<clip::Audio>(*ws);
    auto soundMedia = std::make_shared<media::File>(*ws, MediaID{2}, true);
    soundMedia->setPath(sine);
    Expected<EmptyType, ErrorData> opened = video_test::runTicking(*ws, sound->load(soundMedia));
    ASSERT_TRUE(opened.has_value());
    player->setClip(sound, true, false);
    for (int i = 0; i < 300; ++i) {
        ws->tick();
        p.update();
        p.tick();
        audio->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    // The plain sound page has no HDR button, and its spectrum peaks near 1 kHz.
    EXPECT_FALSE(p.hdrButton.lock());
    int peak = 0;
    for (int i = 0; i < PlayerSpectrum::PointCount; ++i)
        if (p.spectrum.points[static_cast<std::size_t>(i)].y > p.spectrum.points[static_cast<std::size_t>(peak)].y) peak = i;
    ASSERT_GT(p.spectrum.points[static_cast<std::size_t>(peak)].y, 0.0f);
    // The bin nearest 1 kHz, as for the synthetic sine of the spectrum's own test, give or take one.
    EXPECT_NEAR(peak - PlayerSpectrum::FirstBinPoint, 12, 1);
    player.reset();
}

}  // namespace
