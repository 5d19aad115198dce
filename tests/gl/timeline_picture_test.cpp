// A timeline panel drawn offscreen: the ruler with ticks, time labels and the cursor, three
// coloured rows (one locked), a selected glowing bar with a label and an icon, a highlight frame,
// the cursor line through the rows and both scrollbars. Compared with tests/gl/golden/timeline.png.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "cards/timeline/entity_shader.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/player_host.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_paths.h"
#include "util/image/image.h"
#include "util/image/load.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "util/sdl/window.h"

namespace {

class TimelinePictureHost final : public PlayerHost {
public:
    TimelinePictureHost(gui::Root& root, Font& regular, Font& thick) : root_(root), regular_(regular), thick_(thick) {
        buildDefaultKeybindings(bindings_);
    }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return regular_; }
    Font& fontThick() override { return thick_; }
    EntityShader* entityShader() override { return &shader; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}

    EntityShader shader;

private:
    gui::Root& root_;
    Font& regular_;
    Font& thick_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
};

class TimelinePicture : public guitest::GuiRenderTest {
protected:
    void TearDown() override {
        timeline.reset();
        area.reset();
        view.reset();
        panel.reset();
        offscreen.reset();
        target.reset();
        host.reset();
        GuiRenderTest::TearDown();
    }

    uniqptr<TimelinePictureHost> host;
    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<guitest::DrawnWidget> panel;
    Shared<TimelineView> view;
    Shared<TimelineArea> area;
    uniqptr<Timeline> timeline;
    WatcherMaster watchers;
};

TEST_F(TimelinePicture, PanelWithRowsBarsAndHighlight) {
    host = std::make_unique<TimelinePictureHost>(*root, regular, thick);
    ASSERT_TRUE(host->shader.load(*renderer));
    for (i32 location : {host->shader.color, host->shader.size, host->shader.hovered, host->shader.handleWidth,
                         host->shader.handleHoveredLeft, host->shader.handleHoveredRight, host->shader.selected,
                         host->shader.pixelSize}) {
        EXPECT_GE(location, 0);
    }
    target = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*target, 640, 160);
    panel = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    panel->setDimensions({640, 160});
    buildTimelinePanel(*host, nullptr, panel, view, area);
    view->disableAutoFit();
    view->setFallbackFrameCount(900);
    view->setPixelsPerFrame(0.6f);
    view->seekFrame(300, false);

    TimelineOptions options;
    options.rowHeight = 30;
    options.labelScale = 0.5f;
    const i64 now = 10000;
    timeline = std::make_unique<Timeline>(*host, options, [&] { return now; });
    // Row 0 red with a highlighted bar, row 1 blue and locked (veiled grey), row 2 green with
    // the selected, labelled bar, whose glow shows below the rows.
    const Vec3f colours[] = {{0.85f, 0.3f, 0.25f}, {0.25f, 0.6f, 0.9f}, {0.35f, 0.8f, 0.4f}};
    const float ranges[][2] = {{1, 6}, {12, 20}, {4, 11}, {22, 27}, {10, 24}};
    const i32 rows[] = {0, 0, 1, 1, 2};
    for (std::size_t i = 0; i < 5; ++i) {
        TimelineEntity* e = timeline->getOrCreateEntity(i + 1);
        timeline->setEntityRow(e, rows[i], false);
        timeline->setEntityRange({e, ranges[i][0], ranges[i][1], false, false});
        timeline->setEntityColor(e, colours[rows[i]]);
    }
    for (u32 r : {0u, 2u}) {
        const Vec3f c = colours[r];
        timeline->setTrackColor(timeline->trackAt(r), Vec4f{c.x * 0.25f, c.y * 0.25f, c.z * 0.25f, 1});
    }
    timeline->setTrackLocked(timeline->trackAt(1), true);
    TimelineEntity* selected = timeline->entityByOwner(5);
    timeline->setEntitySelected(selected, true);
    timeline->setEntityLabel(selected, "Corner kick");
    std::vector<Shared<Texture>> icons{
        root->textureCache()->get(ImageSource{"icons/zoom_fit.webp", false}, TextureFilter::Linear, false, 0)};
    timeline->setEntityIcons(selected, icons);
    timeline->highlightPermanent(timeline->entityByOwner(2));
    // The pointer rests outside the panel: no hover mark on the ruler.
    gui::Event away = gui::Event::pointer(gui::EventKind::MouseMove, 1000, 1000);
    root->updateMousePosition(away, 1.0f, 1.0f);
    area->setOnDraw(watchers, [this](gui::Painter& painter) { timeline->render(painter, *area, *view, false); });

    renderOffscreen(*offscreen, *target);
    const guitest::Pixels pixels = renderOffscreen(*offscreen, *target);
    const std::string written = pixels.savePng("timeline.png");

    // Probes: the yellow cursor line through the rows, a bar's colour, the locked veil.
    const int cursorX = static_cast<int>(view->cursorPixel());
    const gltest::Rgba cursor = pixels.at(cursorX, 100);
    EXPECT_GT(cursor.r, 200);
    EXPECT_GT(cursor.g, 200);
    EXPECT_LT(cursor.b, 80);
    const gltest::Rgba bar = pixels.at(static_cast<int>(view->timeToPixel(3)), 32 + 15);
    EXPECT_GT(bar.r, bar.b + 60) << bar;
    const gltest::Rgba veiled = pixels.at(static_cast<int>(view->timeToPixel(8)), 62 + 15);
    EXPECT_LT(veiled.b, 200) << veiled;

    const std::string golden = std::string(test_paths::sourceDir()) + "/tests/gl/golden/timeline.png";
    if (std::getenv("ORVANTA_UPDATE_GOLDEN")) {
        std::ifstream in(written, std::ios::binary);
        std::ofstream out(golden, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    Optional<Image> expected = image::loadRgba(ImageSource{golden, true});
    ASSERT_TRUE(expected.has_value()) << golden;
    ASSERT_EQ(expected->width, 640);
    ASSERT_EQ(expected->height, 160);
    // Text rasterisation and blending may differ slightly between drivers: a few levels per
    // channel on average, and few pixels far apart.
    u64 total = 0;
    u32 far = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 640; ++x) {
            const unsigned char* e = expected->pixels.data() + static_cast<std::size_t>(y) * expected->stride +
                                     static_cast<std::size_t>(x) * 4;
            const gltest::Rgba g = pixels.at(x, y);
            const int d = std::abs(e[0] - g.r) + std::abs(e[1] - g.g) + std::abs(e[2] - g.b);
            total += static_cast<u64>(d);
            if (d > 96) ++far;
        }
    }
    EXPECT_LT(static_cast<double>(total) / (640.0 * 160.0 * 3.0), 2.0);
    EXPECT_LT(far, 640u * 160u / 100u);
}

// The entity shader's ES source compiles on an OpenGL ES context and keeps all eight uniforms.
TEST(TimelineEntityShaderOnGlEs, EsSourceLoads) {
    gltest::startVideo();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    WindowSettings settings;
    settings.title = "es";
    settings.width = 64;
    settings.height = 64;
    settings.hasSize = true;
    settings.hidden = true;
    {
        uniqptr<Window> window = Window::create(settings);
        auto renderer = std::make_unique<Renderer>(*window);
        EntityShader shader;
        EXPECT_TRUE(shader.load(*renderer));
        for (i32 location : {shader.color, shader.size, shader.hovered, shader.handleWidth, shader.handleHoveredLeft,
                             shader.handleHoveredRight, shader.selected, shader.pixelSize}) {
            EXPECT_GE(location, 0);
        }
        shader.program.reset();
        renderer.reset();
    }
    // Back to the program's desktop attributes for the tests that follow in this process.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    setGlslCore();
}

}  // namespace
