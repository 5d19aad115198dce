// The player's extras on a real OpenGL context: a frame of four coloured quadrants shown at 2.5x
// with the overview map and a popup disc (build/test-output/video_player_zoom.png), the zoom
// buttons, navigator drag and a popup's text line (video_player_view_tools.png), and the
// spectrum of a 1 kHz sine on the sound page (video_player_audio.png); screenshots saved through
// a fake zenity.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cards/static_drawing/canvas_editor.h"
#include "cards/static_drawing/static_drawing_editor.h"
#include "cards/video_player/duplicated_view.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_state.h"
#include "clip/frame.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/program_window.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "util/sdl/window.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_paths.h"
#include "util/dialogs/dialog_host.h"
#include "util/image/load.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/uniqdata.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"
#include "workspace/thumbnail_image.h"

namespace {

class ZoomPictureHost final : public PlayerHost {
public:
    ZoomPictureHost(gui::Root& root, Renderer& renderer, Font& regular, Font& thick)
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
    Audio* audioOutput() override { return nullptr; }
    void describeDialogHost(DialogHost& host) override { host.events = events; }
    bool isTaggingShown() override { return tagging; }

    bool tagging = false;

    SharedEventQueue events = std::make_shared<EventQueueImpl<>>();

private:
    gui::Root& root_;
    Renderer& renderer_;
    Font& regular_;
    Font& thick_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
};

// A 16:9 video frame of four quadrants, drawn into whatever viewport the player pushed:
// red top-left, green top-right, blue bottom-left, yellow bottom-right.
class QuadrantClip final : public clip::Clip {
public:
    explicit QuadrantClip(clip::ClipKind kind = clip::ClipKind::video)
        : clip::Clip(placeholderWorkspace()), kind_(kind) {}
    clip::ClipKind kind() const override { return kind_; }
    void update() override {}
    int frameCount() override { return 1; }
    bool seekFrame(int) override { return true; }
    int currentFrame() override { return 0; }
    float currentTime() override { return 0; }
    float duration() override { return 1; }
    clip::ClipSize size() override { return {320, 180}; }
    bool isFrameReady() override { return true; }
    float fps() override { return 25; }
    bool acquireFrame(Shared<clip::Frame>& out) override {
        out = std::make_shared<clip::Frame>();
        out->width = 320;
        out->height = 180;
        return true;
    }
    clip::RenderResult render(Renderer& renderer, Framebuffer&, const clip::RenderOptions&) override {
        // Upright in GL terms: y = 1 is the picture's top.
        renderer.pushMatrix(Mat4::ortho(0, 1, 0, 1));
        renderer.drawRect({1, 0, 0, 1}, {0.0f, 0.5f}, {0.5f, 0.5f});
        renderer.drawRect({0, 1, 0, 1}, {0.5f, 0.5f}, {0.5f, 0.5f});
        renderer.drawRect({0, 0, 1, 1}, {0.0f, 0.0f}, {0.5f, 0.5f});
        renderer.drawRect({1, 1, 0, 1}, {0.5f, 0.0f}, {0.5f, 0.5f});
        renderer.popMatrix();
        return {.drawn = true};
    }
    Shared<media::Media> media() override { return nullptr; }
    bool isStill() override { return false; }

private:
    static Workspace& placeholderWorkspace() {
        alignas(Workspace) static std::byte storage[sizeof(Workspace)];
        return *reinterpret_cast<Workspace*>(storage);
    }
    clip::ClipKind kind_;
};

class VideoPlayerZoomPicture : public guitest::GuiRenderTest {
protected:
    void TearDown() override {
        player.reset();
        if (offscreen) offscreen->removeFromParent();
        offscreen.reset();
        screen.reset();
        host.reset();
        GuiRenderTest::TearDown();
    }
    uniqptr<ZoomPictureHost> host;
    uniqptr<Framebuffer> screen;
    Shared<gui::Offscreen> offscreen;
    Shared<VideoPlayer> player;
};

TEST_F(VideoPlayerZoomPicture, ShowsTheTopLeftAtTwoAndAHalfWithTheMapAndAPopup) {
    host = std::make_unique<ZoomPictureHost>(*root, *renderer, regular, thick);
    screen = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*screen, 640, 420);
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, nullptr, VideoPlayerOptions{});
    renderOffscreen(*offscreen, *screen);
    player->setClip(std::make_shared<QuadrantClip>(), false, false);
    VideoPlayer::P& p = player->state();
    p.zoom.setTarget(2.5f);
    p.zoom.zoomCentre = {0.0f, 0.0f};
    for (int i = 0; i < 200 && (p.zoom.zoomCurrent != 2.5f || !player->renderTarget()->isCreated()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        p.update();
        p.tick();
        p.renderOnce();
    }
    ASSERT_EQ(p.zoom.zoomCurrent, 2.5f);
    p.showPopup("video_player_popup_pause", "", 10);
    renderOffscreen(*offscreen, *screen);
    const guitest::Pixels pixels = renderOffscreen(*offscreen, *screen);
    pixels.savePng("video_player_zoom.png");

    const gui::Image& viewport = *player->viewport();
    const Vec2f at = viewport.getDrawnPosition();
    const Vec2f size = viewport.getDrawnSize();
    auto probe = [&](float fx, float fy) {
        return pixels.at(static_cast<int>(at.x + fx * size.x), static_cast<int>(at.y + fy * size.y));
    };
    // The zoomed window sits in the top-left quadrant: red across most of the picture.
    const guitest::Rgba picture = probe(0.2f, 0.2f);
    EXPECT_GT(picture.r, 200);
    EXPECT_LT(picture.g, 60);
    // The popup's dark disc in the middle of the viewport.
    const Vec2f vpAt = viewport.getAbsolutePosition();
    const guitest::Rgba disc = pixels.at(
        static_cast<int>(vpAt.x + viewport.dimensions.x / 2),
        static_cast<int>(vpAt.y + viewport.dimensions.y / 2 + viewport.dimensions.y * 0.05f));
    EXPECT_LT(gltest::brightness(disc), 120);
    // The map in the lower-right corner shows the whole frame: its lower-right quadrant is yellow.
    const float va = viewport.dimensions.x / viewport.dimensions.y;
    const OverviewRect map = PlayerZoom::overviewRect(va, 320.0f / 180.0f);
    const guitest::Rgba mapCorner = pixels.at(
        static_cast<int>(vpAt.x + (map.x + map.w * 0.8f) * viewport.dimensions.x),
        static_cast<int>(vpAt.y + (map.y + map.h * 0.8f) * viewport.dimensions.y));
    EXPECT_GT(mapCorner.r, 200);
    EXPECT_GT(mapCorner.g, 200);
    EXPECT_LT(mapCorner.b, 60);
    const guitest::Rgba mapTopRight = pixels.at(
        static_cast<int>(vpAt.x + (map.x + map.w * 0.8f) * viewport.dimensions.x),
        static_cast<int>(vpAt.y + (map.y + map.h * 0.2f) * viewport.dimensions.y));
    EXPECT_GT(mapTopRight.g, 200);
    EXPECT_LT(mapTopRight.r, 60);
}

// The view tools as a user meets them: four clicks on the zoom-in button, the navigator dragged
// from its middle to far left of it, and a jump popup with its text under the disc, pictured in
// build/test-output/video_player_view_tools.png.
TEST_F(VideoPlayerZoomPicture, ZoomButtonsNavigatorDragAndAPopupWithItsText) {
    host = std::make_unique<ZoomPictureHost>(*root, *renderer, regular, thick);
    screen = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*screen, 640, 420);
    offscreen->setPosition({0, 0});
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, nullptr, VideoPlayerOptions{});
    renderOffscreen(*offscreen, *screen);
    player->setClip(std::make_shared<QuadrantClip>(), false, false);
    VideoPlayer::P& p = player->state();
    auto settle = [&] {
        for (int i = 0; i < 200 && (p.zoom.zoomCurrent != p.zoom.zoomTarget || !player->renderTarget()->isCreated());
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            root->tick();
            p.update();
            p.tick();
            p.renderOnce();
            p.renderedThisTick = false;
        }
    };
    auto zoomIn = std::dynamic_pointer_cast<gui::Button>(p.toolbarRow.lock()->children.at(0));
    ASSERT_TRUE(zoomIn);
    for (int i = 0; i < 4; ++i) zoomIn->click();
    settle();
    EXPECT_NEAR(p.zoom.zoomTarget, 2.0736f, 1e-5f);
    ASSERT_EQ(p.zoom.zoomCurrent, p.zoom.zoomTarget);
    renderOffscreen(*offscreen, *screen);

    // The navigator: a press in its middle keeps the window centred; dragged far to the left of
    // it, the window stops at the frame's left edge.
    const gui::Image& viewport = *player->viewport();
    const Vec2f vpAt = viewport.getAbsolutePosition();
    const Vec2f vpSize = viewport.dimensions;
    const OverviewRect map = PlayerZoom::overviewRect(vpSize.x / vpSize.y, 320.0f / 180.0f);
    const Vec2f mapMiddle = vpAt + Vec2f{(map.x + map.w / 2) * vpSize.x, (map.y + map.h / 2) * vpSize.y};
    auto pointer = [&](gui::EventKind kind, Vec2f at) {
        gui::Event event = gui::Event::pointer(kind, static_cast<i32>(at.x), static_cast<i32>(at.y), 1);
        root->onEvent(event);
    };
    pointer(gui::EventKind::MouseMove, mapMiddle);
    pointer(gui::EventKind::MouseDown, mapMiddle);
    EXPECT_TRUE(p.zoom.overviewDragging);
    EXPECT_NEAR(p.zoom.zoomCentre.x, 0.5f, 0.05f);
    pointer(gui::EventKind::MouseMove, {vpAt.x + 10.0f, mapMiddle.y});
    EXPECT_EQ(p.zoom.zoomCentre.x, 0.0f);
    EXPECT_NEAR(p.zoom.zoomCentre.y, 0.5f, 0.05f);
    pointer(gui::EventKind::MouseUp, {vpAt.x + 10.0f, mapMiddle.y});
    EXPECT_FALSE(p.zoom.overviewDragging);
    settle();
    p.requestRender();
    settle();
    p.tick();

    p.showPopup("video_player_popup_rev", "7s", 10);
    renderOffscreen(*offscreen, *screen);
    const guitest::Pixels pixels = renderOffscreen(*offscreen, *screen);
    pixels.savePng("video_player_view_tools.png");

    // The window at the left edge, halfway down: red above the middle, blue below, at the left.
    const Vec2f at = viewport.getDrawnPosition();
    const Vec2f size = viewport.getDrawnSize();
    auto probe = [&](float fx, float fy) {
        return pixels.at(static_cast<int>(at.x + fx * size.x), static_cast<int>(at.y + fy * size.y));
    };
    EXPECT_GT(probe(0.1f, 0.1f).r, 200);
    EXPECT_LT(probe(0.1f, 0.1f).b, 60);
    EXPECT_GT(probe(0.1f, 0.9f).b, 200);
    EXPECT_LT(probe(0.1f, 0.9f).r, 60);
    // Nothing of the right half of the frame shows at 2.07x from the left edge.
    EXPECT_LT(probe(0.9f, 0.1f).g, 60);

    // "7s" in white under the disc: bright pixels in the band below it, none of them green or
    // yellow from the frame (the band lies over red and blue).
    const Vec2f centre = vpAt + vpSize * 0.5f;
    const float disc = p.popups->fade().discSize(vpSize.y);
    const int top = static_cast<int>(centre.y + disc / 2 + PlayerPopup::TextGap);
    int white = 0;
    for (int y = top; y < top + 24; ++y)
        for (int x = static_cast<int>(centre.x) - 20; x < static_cast<int>(centre.x) + 20; ++x) {
            const guitest::Rgba c = pixels.at(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        }
    EXPECT_GT(white, 20) << "no text under the popup's disc";
}

TEST_F(VideoPlayerZoomPicture, TheSoundPageShowsTheSpectrumOfASine) {
    host = std::make_unique<ZoomPictureHost>(*root, *renderer, regular, thick);
    screen = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*screen, 640, 420);
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, nullptr, VideoPlayerOptions{});
    renderOffscreen(*offscreen, *screen);
    player->setClip(std::make_shared<QuadrantClip>(clip::ClipKind::audio), false, false);
    VideoPlayer::P& p = player->state();
    std::vector<i16> sine;
    for (int i = 0; i < 1126; ++i) {
        const auto v = static_cast<i16>(30000.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * i / 48000.0));
        sine.push_back(v);
        sine.push_back(v);
    }
    // Ten analyses of the same sound: the bars rise most of the way to the points.
    for (int i = 0; i < 10; ++i) p.spectrum.feed(sine);
    // The media's thumbnail as it arrives: orange left, blue right, rows top first.
    ThumbnailImage cover;
    cover.width = 90;
    cover.height = 90;
    cover.stride = 3 * cover.width;
    cover.rgb = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(cover.stride * cover.height));
    for (int y = 0; y < cover.height; ++y)
        for (int x = 0; x < cover.width; ++x) {
            unsigned char* px = cover.rgb.data() + y * cover.stride + 3 * x;
            const bool top = y < cover.height / 4;
            px[0] = top ? 255 : x < cover.width / 2 ? 240 : 30;
            px[1] = top ? 255 : x < cover.width / 2 ? 140 : 60;
            px[2] = top ? 255 : x < cover.width / 2 ? 20 : 220;
        }
    p.coverPictureArrived(std::move(cover));
    ASSERT_TRUE(p.coverTexture);
    EXPECT_EQ(p.coverOpacity, 0.0f);
    // The fade runs on the window's animation clock; the picture shows where it ends.
    p.coverOpacity = 1.0f;
    host->settings().video_player_volume_meter = true;
    player->setVolumeMeterEnabled(true);
    p.left = {.peak = 0, .held = 26000, .level = 0.7f};
    p.right = {.peak = 0, .held = 20000, .level = 0.5f};
    for (int i = 0; i < 100 && !player->renderTarget()->isCreated(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        p.update();
        p.tick();
    }
    p.shownFrame = -1;
    p.renderOnce();
    renderOffscreen(*offscreen, *screen);
    const guitest::Pixels pixels = renderOffscreen(*offscreen, *screen);
    pixels.savePng("video_player_audio.png");

    const gui::Image& viewport = *player->viewport();
    const Vec2f at = viewport.getDrawnPosition();
    const Vec2f size = viewport.getDrawnSize();
    // The peak bar (point 29) and a flat margin bar (point 3), just above the base line.
    auto barPixel = [&](int point) {
        const float x = PlayerSpectrum::pointX(point) - 0.05f + 0.0025f;
        return pixels.at(static_cast<int>(at.x + x * size.y), static_cast<int>(at.y + 0.88f * size.y));
    };
    // The cover, centred and one page high: white top band, then orange left and blue right.
    const auto coverPixel = [&](float x, float y) {
        return pixels.at(static_cast<int>(at.x + size.x * 0.5f + x * size.y), static_cast<int>(at.y + y * size.y));
    };
    EXPECT_GT(coverPixel(0.0f, 0.1f).b, 200);
    EXPECT_GT(coverPixel(-0.3f, 0.5f).r, 200);
    EXPECT_LT(coverPixel(-0.3f, 0.5f).b, 80);
    EXPECT_GT(coverPixel(0.3f, 0.5f).b, 180);
    EXPECT_LT(coverPixel(0.3f, 0.5f).r, 80);
    // The left meter's green bar near the left edge, at mid height (level 0.7).
    const guitest::Rgba meter = pixels.at(static_cast<int>(at.x + 0.025f * size.y), static_cast<int>(at.y + 0.95f * size.y));
    EXPECT_GT(meter.g, 120);
    EXPECT_LT(meter.r, 60);
    const guitest::Rgba peak = barPixel(29);
    EXPECT_GT(peak.g, 200);
    EXPECT_GT(peak.b, 200);
    EXPECT_LT(gltest::brightness(barPixel(3)), 60);
}

TEST_F(VideoPlayerZoomPicture, ScreenshotsAreSavedAtTheClipsSizeThroughTheSaveDialog) {
    host = std::make_unique<ZoomPictureHost>(*root, *renderer, regular, thick);
    screen = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*screen, 640, 420);
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, nullptr, VideoPlayerOptions{});
    renderOffscreen(*offscreen, *screen);
    player->setClip(std::make_shared<QuadrantClip>(), false, false);
    VideoPlayer::P& p = player->state();
    p.zoom.zoomTarget = p.zoom.zoomCurrent = 3.0f;  // the export ignores the zoom

    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "player_screenshots";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "bin");
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir / "bin").c_str(), 1);
    struct Case {
        const char* name;
        ScreenshotRegion region;
        bool cancel;
        int width;  // 0: no file
        int height;
        guitest::Rgba topLeft;
    };
    const Case cases[] = {
        {"whole", {0, 0, 1, 1}, false, 320, 180, {255, 0, 0, 255}},
        {"bottom right", {0.5f, 0.5f, 0.5f, 0.5f}, false, 160, 90, {255, 255, 0, 255}},
        {"dragged up and left", {1.0f, 0.5f, -0.25f, -0.25f}, false, 80, 45, {0, 255, 0, 255}},
        {"past the edge", {0.75f, 0.75f, 1.0f, 1.0f}, false, 80, 45, {255, 255, 0, 255}},
        {"outside", {1.5f, 0.2f, 0.3f, 0.3f}, false, 0, 0, {}},
        {"cancelled", {0, 0, 1, 1}, true, 0, 0, {}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir / ("shot" + std::to_string(index++) + ".png")).string();
        {
            std::ofstream tool(dir / "bin" / "zenity");
            tool << "#!/bin/sh\n" << (c.cancel ? "exit 1\n" : "printf '%s\\n' '" + file + "'\n");
        }
        ::chmod((dir / "bin" / "zenity").c_str(), 0755);
        p.takeScreenshot(c.region);
        for (int i = 0; i < 500 && p.saveDialog; ++i) {
            host->events->process(16);
            root->tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        EXPECT_FALSE(p.saveDialog);
        const std::optional<Image> saved = image::load(ImageSource{file, true});
        if (c.width == 0) {
            EXPECT_FALSE(saved);
            continue;
        }
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width, c.width);
        EXPECT_EQ(saved->height, c.height);
        const unsigned char* px = saved->pixels.data() + static_cast<std::size_t>(2) * saved->stride + 3 * 2;
        EXPECT_NEAR(px[0], c.topLeft.r, 8);
        EXPECT_NEAR(px[1], c.topLeft.g, 8);
        EXPECT_NEAR(px[2], c.topLeft.b, 8);
    }
    // Quick-draw strokes go into the saved picture: a line across the red quarter.
    p.quickDrawLayer.beginStroke({0.05f, 0.25f}, CanvasEditor::StrokeColour, 0.03f);
    p.quickDrawLayer.extendStroke({0.45f, 0.25f});
    p.quickDrawLayer.endStroke();
    const std::string strokeFile = (dir / "strokes.png").string();
    {
        std::ofstream tool(dir / "bin" / "zenity");
        tool << "#!/bin/sh\nprintf '%s\\n' '" << strokeFile << "'\n";
    }
    p.takeScreenshot({0, 0, 1, 1});
    for (int i = 0; i < 500 && p.saveDialog; ++i) {
        host->events->process(16);
        root->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    const std::optional<Image> stroked = image::load(ImageSource{strokeFile, true});
    ASSERT_TRUE(stroked);
    auto savedPixel = [&](int x, int y) { return stroked->pixels.data() + static_cast<std::size_t>(y) * stroked->stride + 3 * x; };
    EXPECT_GT(savedPixel(80, 45)[1], 150);
    EXPECT_GT(savedPixel(80, 45)[0], 200);
    EXPECT_LT(savedPixel(80, 15)[1], 60);
    p.closeQuickDraw();

    // Region mode: a rectangle over the right half of the drawn picture, overlapping the letterbox.
    const std::string regionFile = (dir / "region.png").string();
    {
        std::ofstream tool(dir / "bin" / "zenity");
        tool << "#!/bin/sh\nprintf '%s\\n' '" << regionFile << "'\n";
    }
    for (int i = 0; i < 100 && !player->renderTarget()->isCreated(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        p.update();
        p.tick();
    }
    p.zoom.reset();
    renderOffscreen(*offscreen, *screen);
    p.startScreenshotRegion();
    EXPECT_TRUE(p.regionMode);
    const Vec2f at = player->viewport()->getDrawnPosition();
    const Vec2f size = player->viewport()->getDrawnSize();
    ASSERT_GT(size.x, 0.0f);
    p.screenshotRegionChosen({at.x + size.x / 2, at.y - 20.0f, size.x, size.y + 40.0f}, false);
    EXPECT_FALSE(p.regionMode);
    for (int i = 0; i < 500 && p.saveDialog; ++i) {
        host->events->process(16);
        root->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    const std::optional<Image> region = image::load(ImageSource{regionFile, true});
    ASSERT_TRUE(region);
    EXPECT_EQ(region->width, 160);
    EXPECT_EQ(region->height, 180);

    setenv("PATH", savedPath.c_str(), 1);
    // No temporary file is left beside the saved ones.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
}

// A duplicated view in a desktop window of its own: the program's windows are known to the root.
class DuplicatedViewPicture : public VideoPlayerZoomPicture {
protected:
    void configureRoot(gui::RootConfig& config) override {
        windows = std::make_unique<gui::ProgramWindows>(*renderer);
        config.programWindows = windows.get();
    }
    void TearDown() override {
        player.reset();
        if (offscreen) offscreen->removeFromParent();
        offscreen.reset();
        windows.reset();
        VideoPlayerZoomPicture::TearDown();
    }
    void renderWindows() {
        gui::Painter painter;
        gui::RenderContext context;
        context.painter = &painter;
        windows->renderAll(context);
    }
    uniqptr<gui::ProgramWindows> windows;
};

TEST_F(DuplicatedViewPicture, TheSecondWindowShowsTheFrameAndPassesThePointerBack) {
    host = std::make_unique<ZoomPictureHost>(*root, *renderer, regular, thick);
    screen = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*screen, 640, 420);
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, nullptr, VideoPlayerOptions{.showPopups = false});
    renderOffscreen(*offscreen, *screen);
    player->setClip(std::make_shared<QuadrantClip>(), false, false);
    VideoPlayer::P& p = player->state();
    p.openDuplicatedView();
    ASSERT_EQ(p.duplicatedViews.size(), 1u);
    DuplicatedView& view = *p.duplicatedViews[0];
    gui::PhysicalWindow* second = view.image().getPhysicalWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isMainWindow());
    gui::ProgramWindow* record = nullptr;
    for (std::size_t i = 0; i < windows->size(); ++i)
        if (windows->at(i)->physicalWindow == second) record = windows->at(i);
    ASSERT_NE(record, nullptr);
    renderWindows();

    // The view fades the first picture in over a second of frames, then shows it fitted.
    for (int i = 0; i < 80; ++i) {
        p.update();
        p.shownFrame = -1;
        p.tick();
        root->tick();
        renderWindows();
        renderOffscreen(*offscreen, *screen);
    }
    EXPECT_FALSE(view.isShowingPlaceholder());
    // The player's picture is made as tall as the view draws it.
    ASSERT_GT(view.requiredHeight(), 400);
    EXPECT_GE(static_cast<int>(player->renderTarget()->height()), view.requiredHeight());
    second->invalidate();
    renderWindows();
    const guitest::Pixels pixels = guitest::readFramebuffer(record->framebuffer, false);
    pixels.savePng("duplicated_view.png");
    const Vec2f at = view.image().getDrawnPosition();
    const Vec2f size = view.image().getDrawnSize();
    const float scale = second->getScale();
    auto probe = [&](float x, float y) {
        return pixels.at(static_cast<int>((at.x + x * size.x) * scale), static_cast<int>((at.y + y * size.y) * scale));
    };
    EXPECT_GT(probe(0.25f, 0.25f).r, 200);
    EXPECT_LT(probe(0.25f, 0.25f).g, 60);
    EXPECT_GT(probe(0.75f, 0.25f).g, 200);
    EXPECT_GT(probe(0.25f, 0.75f).b, 200);
    EXPECT_GT(probe(0.75f, 0.75f).r, 200);
    EXPECT_GT(probe(0.75f, 0.75f).g, 200);

    // A press at three quarters across and a quarter down reaches the player at that point; a
    // move beside the picture reaches it clamped to the picture's edge.
    std::vector<Vec2f> presses;
    std::vector<Vec2f> moves;
    SignalConnection<bool(u32, Vec2f)> pressWatch;
    SignalConnection<Vec2f> moveWatch;
    player->pointerPressed.connect(pressWatch, [&](u32, Vec2f where) {
        presses.push_back(where);
        return true;
    });
    player->pointerMoved.connect(moveWatch, [&](Vec2f where) { moves.push_back(where); });
    auto send = [&](gui::EventKind kind, Vec2f where) {
        gui::Event event = gui::Event::pointer(kind, static_cast<i32>(where.x * scale), static_cast<i32>(where.y * scale), 1);
        second->handleEvent(event);
    };
    send(gui::EventKind::MouseMove, at + Vec2f{0.75f * size.x, 0.25f * size.y});
    send(gui::EventKind::MouseDown, at + Vec2f{0.75f * size.x, 0.25f * size.y});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_NEAR(presses[0].x, 0.75f, 0.01f);
    EXPECT_NEAR(presses[0].y, 0.25f, 0.01f);
    send(gui::EventKind::MouseUp, at + Vec2f{0.75f * size.x, 0.25f * size.y});
    root->tick();
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().x, 0.75f, 0.01f);
    // Beyond the picture's right edge the source gets the edge, never a point outside its frame.
    send(gui::EventKind::MouseMove, at + Vec2f{size.x + 40.0f, 0.5f * size.y});
    EXPECT_EQ(view.pointerOnPicture().x, 1.0f);
    EXPECT_NEAR(view.pointerOnPicture().y, 0.5f, 0.01f);

    // The view's own fullscreen button switches its desktop window only, and back.
    const bool mainFullscreen = window->isFullscreen();
    view.fullscreenButton().click();
    root->tick();
    EXPECT_TRUE(record->window->isFullscreen());
    view.fullscreenButton().click();
    root->tick();
    EXPECT_FALSE(record->window->isFullscreen());
    EXPECT_EQ(window->isFullscreen(), mainFullscreen);

    // A cleared clip: the view fades to its placeholder at half size.
    player->setClip(nullptr, false, false);
    EXPECT_TRUE(view.isShowingPlaceholder());
    for (int i = 0; i < 100; ++i) root->tick();
    EXPECT_FLOAT_EQ(view.image().getImageScale(), 0.5f);
}

TEST_F(VideoPlayerZoomPicture, TheStaticDrawingEditorOpensOnTheCurrentFramePausingOutsideTagging) {
    ws_test::TempDir dir;
    ws_test::FakeHost wsHost;
    Shared<Workspace> ws = workspace::makeWorkspace(&wsHost, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    host = std::make_unique<ZoomPictureHost>(*root, *renderer, regular, thick);
    screen = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*screen, 640, 420);
    auto card = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    card->setRect({0, 0}, {640, 420});
    player = std::make_shared<VideoPlayer>(*card, *host, ws.get(), VideoPlayerOptions{});
    VideoPlayer::P& p = player->state();
    for (const bool tagging : {false, true}) {
        SCOPED_TRACE(tagging ? "tagging" : "media list");
        host->tagging = tagging;
        player->setClip(std::make_shared<QuadrantClip>(), true, false);
        ASSERT_TRUE(player->isPlaying());
        p.openStaticDrawing();
        ASSERT_TRUE(p.staticDrawingEditor);
        const StaticDrawingSetup& setup = p.staticDrawingEditor->setup();
        ASSERT_TRUE(setup.background);
        EXPECT_EQ(setup.background->width(), 320u);
        EXPECT_EQ(setup.background->height(), 180u);
        // A clip without a media saves into the workspace's current directory.
        EXPECT_EQ(p.staticDrawingEditor->targetDirectory(), ws->currentDirectory());
        EXPECT_EQ(player->isPlaying(), tagging);
    }
    // The editor's finish closes it on the next frame.
    p.staticDrawingEditor->finish();
    for (int i = 0; i < 3 && p.staticDrawingEditor; ++i) root->tick();
    EXPECT_FALSE(p.staticDrawingEditor);
    player.reset();
    ws.reset();
}

}  // namespace
