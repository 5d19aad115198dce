// The splash logo drawn in a container after its zoom-in, on an ordinary day and in the snow
// season, into build/test-output/splash_logo.png and splash_logo_snow.png; halfway through the
// zoom-in into splash_logo_zoom.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/shell/splash_logo.h"
#include "gui/event.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "util/render/shader_source.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

u64 fakeNowUs = 0;
u64 fakeClock() { return fakeNowUs; }

constexpr int kWidth = 480;
constexpr int kHeight = 240;
constexpr Vec4f kPanel{0.2f, 0.21f, 0.23f, 1.0f};

// A Park-Miller generator: the same flakes on every run.
struct FixedDice {
    u32 state = 1;
    int operator()() {
        state = static_cast<u32>((static_cast<u64>(state) * 48271u) % 2147483647u);
        return static_cast<int>(state & 0x7fffffff);
    }
};

class SplashLogoPicture : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        // Every picture plays the run's zoom-in from its start.
        app::splashRunState() = app::SplashRunState{};
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = gui::makeChild<gui::Offscreen>(*root, target.get());
        offscreen->setFixedWidth(kWidth);
        offscreen->setFixedHeight(kHeight);
        offscreen->setClearColor(kPanel);
        container = gui::makeChild<gui::Empty>(*offscreen);
        container->setRect({0, 0}, {kWidth, kHeight});
    }
    void TearDown() override {
        logo.reset();
        container.reset();
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }

    void makeLogo(Date today) {
        app::SplashLogoEnvironment environment;
        environment.today = [today] { return today; };
        environment.random = FixedDice{};
        environment.clock = fakeClock;
        environment.windowFocused = [] { return true; };
        logo = std::make_unique<app::SplashLogo>(container, std::move(environment));
        // The mouse right of the centre and a little above it: the picture leans that way.
        const Vec2f mouse{root->dimensions.x * 0.75f, root->dimensions.y * 0.4f};
        gui::Event move = gui::Event::pointer(gui::EventKind::MouseMove, static_cast<i32>(mouse.x), static_cast<i32>(mouse.y));
        root->updateMousePosition(move, 1.0f, 1.0f);
        // A first draw lays the picture out.
        render();
    }

    // Frames a tick apart, each ticking the root as the program's loop does.
    void runTicks(int count) {
        for (int i = 0; i < count; ++i) {
            fakeNowUs += 16667;
            root->tick();
        }
    }

    Pixels render() { return renderOffscreen(*offscreen, *target); }

    // Light grey to white pixels: flakes. The icon, its sheen and the glow are all clearly
    // yellow, the panel is dark.
    static int countSnowPixels(const Pixels& p) {
        int n = 0;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                const Rgba c = p.at(x, y);
                const int low = std::min({c.r, c.g, c.b});
                const int high = std::max({c.r, c.g, c.b});
                if (low > 150 && high - low < 40) ++n;
            }
        }
        return n;
    }

    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<gui::Empty> container;
    uniqptr<app::SplashLogo> logo;
};

TEST_F(SplashLogoPicture, OrdinaryDayShowsTheIconOverItsGlow) {
    makeLogo({2026, 12, 17});
    ASSERT_TRUE(logo->isTicking());
    runTicks(160);
    EXPECT_LT(app::splashRunState().zoom.zoom, 0.001f);
    EXPECT_FALSE(logo->isSnowing());
    const Pixels p = render();
    p.savePng("splash_logo.png");

    // The icon's accent body right of its play mark, and the panel untouched at the corners.
    const Rgba body = p.at(kWidth / 2 + 35, kHeight / 2 - 30);
    EXPECT_GT(body.r, 200) << body;
    EXPECT_GT(body.g, 120) << body;
    EXPECT_LT(body.b, 110) << body;
    const Rgba corner = p.at(2, 2);
    EXPECT_NEAR(corner.r, 51, 3) << corner;
    EXPECT_NEAR(corner.b, 59, 3) << corner;
    // The glow tints the panel around the icon toward the accent colour.
    const Rgba beside = p.at(kWidth / 2 - 100, kHeight / 2);
    EXPECT_GT(beside.r, corner.r + 10) << beside;
    EXPECT_EQ(countSnowPixels(p), 0);
}

TEST_F(SplashLogoPicture, ZoomInGrowsTheIconIntoPlace) {
    makeLogo({2026, 12, 17});
    runTicks(40);
    const float zoom = app::splashRunState().zoom.zoom;
    EXPECT_GT(zoom, 0.4f);
    EXPECT_LT(zoom, 0.8f);
    const Pixels early = render();
    early.savePng("splash_logo_zoom.png");
    runTicks(120);
    const Pixels late = render();
    // Halfway the icon is smaller and still faint: its body has not reached the probe yet, and
    // its centre shows less of the accent colour than at the end.
    const Rgba probeEarly = early.at(kWidth / 2 + 35, kHeight / 2 - 30);
    const Rgba probeLate = late.at(kWidth / 2 + 35, kHeight / 2 - 30);
    EXPECT_LT(probeEarly.r + 60, probeLate.r) << probeEarly << " " << probeLate;
    const Rgba centreEarly = early.at(kWidth / 2 + 10, kHeight / 2 - 20);
    const Rgba centreLate = late.at(kWidth / 2 + 10, kHeight / 2 - 20);
    EXPECT_LT(centreEarly.r, centreLate.r) << centreEarly << " " << centreLate;
}

TEST_F(SplashLogoPicture, SnowSeasonShowsFlakesAllOverThePicture) {
    makeLogo({2026, 12, 24});
    runTicks(160);
    ASSERT_TRUE(logo->isSnowing());
    ASSERT_GT(logo->flakes().size(), 50u);
    const Pixels p = render();
    p.savePng("splash_logo_snow.png");

    // Flakes away from the icon and the edges show where the logo keeps them (the smallest may
    // fall between pixels): bright cores on the panel, top row first as the picture is shown.
    const Rgba panel = p.at(2, 2);
    int shown = 0, checked = 0, top = 0, bottom = 0;
    const float aspect = static_cast<float>(kWidth) / kHeight;
    for (const app::SplashFlake& f : logo->flakes()) {
        (f.y < 0.5f ? top : bottom) += 1;
        const bool nearIcon = std::abs(f.x - aspect / 2) < 0.4f && std::abs(f.y - 0.5f) < 0.4f;
        if (nearIcon || f.y < 0.05f || f.y > 0.95f || f.x < 0.05f || f.x > aspect - 0.05f) continue;
        ++checked;
        const Rgba c = p.at(static_cast<int>(f.x * kHeight), static_cast<int>(f.y * kHeight));
        if (std::min({c.r, c.g, c.b}) > panel.r + 40) ++shown;
    }
    ASSERT_GT(checked, 20);
    EXPECT_GE(shown * 4, checked * 3) << shown << " of " << checked;
    EXPECT_GT(countSnowPixels(p), 20);
    // Flakes over the top and the bottom halves alike.
    EXPECT_GT(top, 10);
    EXPECT_GT(bottom, 10);
}

TEST_F(SplashLogoPicture, StillPictureWithAnimationsDisabled) {
    root->setAnimationsDisabled(true);
    makeLogo({2026, 12, 24});
    EXPECT_FALSE(logo->isTicking());
    runTicks(10);
    const Pixels p = render();
    // No zoom-in: the icon is there at once, and no snow falls in late December.
    const Rgba body = p.at(kWidth / 2 + 35, kHeight / 2 - 30);
    EXPECT_GT(body.r, 200) << body;
    EXPECT_EQ(countSnowPixels(p), 0);
}

TEST_F(SplashLogoPicture, ShaderThatDoesNotBuildLeavesTheContainerEmpty) {
    setShaderSourceReader([](std::string_view name, std::string& text) {
        if (name.starts_with("glsl/animated_background.frag")) {
            text = "#version 330 core\nthis does not compile\n";
            return true;
        }
        return readProgramDataText(name, text);
    });
    app::SplashLogoEnvironment environment;
    EXPECT_THROW(app::SplashLogo(container, std::move(environment)), std::runtime_error);
    setShaderSourceReader({});
    EXPECT_TRUE(container->children.empty());
}

}  // namespace
