// Scroll boxes drawn: content taller (and wider) than the view, clipped to the box, with the thin
// idle scrollbar, the thick hovered one and the fades along the edges beyond which content hides.

#include <gtest/gtest.h>

#include <string>

#include "gui/event.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/scrollbar.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "util/signal.h"

namespace {

using gltest::brightness;

using gltest::Rgba;
using guitest::DrawnWidget;
using guitest::Pixels;

constexpr Vec4f Clear{0.12f, 0.13f, 0.16f, 1};
constexpr float RowHeight = 40;
constexpr int Rows = 12;


class ScrollBoxRender : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = gui::makeChild<gui::Offscreen>(*root, target.get());
        offscreen->setFixedWidth(440);
        offscreen->setFixedHeight(240);
        offscreen->setClearColor(Clear);
    }
    void TearDown() override {
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }

    // A framed area with a scroll box over striped, labelled rows of the given width.
    Shared<gui::ScrollBox> scrollBox(Vec2f at, Vec2f size, float contentWidth) {
        auto area = gui::makeChild<DrawnWidget>(*offscreen);
        area->setRect(at, size);
        auto box = gui::makeChild<gui::ScrollBox>(*area);
        auto content = gui::makeChild<DrawnWidget>(*box);
        content->setDimensions({contentWidth, Rows * RowHeight});
        content->onDraw = [contentWidth](DrawnWidget& self, gui::Painter& painter) {
            gui::RendererBackend* backend = gui::rendererBackendOf(self);
            if (!backend) return;
            const Vec2f o = painter.currentTransform();
            for (int row = 0; row < Rows; ++row) {
                const float shade = row % 2 ? 0.55f : 0.75f;
                backend->fillRect({0.3f, 0.45f * shade + 0.1f, shade, 1}, o + Vec2f{0, row * RowHeight}, {contentWidth, RowHeight});
            }
        };
        for (int row = 0; row < Rows; ++row) {
            auto label = gui::makeChild<gui::Text>(*content);
            label->setText("Row " + std::to_string(row + 1));
            label->setColor(Vec4f{0.05f, 0.05f, 0.08f, 1});
            label->setPosition({10, row * RowHeight + 10});
        }
        box->setContent(content);
        return box;
    }

    // The program's frame: the before-draw step, then the layout and the drawing.
    Pixels render() {
        root->onBeforeDraw->emit(0.0f);
        return renderOffscreen(*offscreen, *target);
    }

    void moveTo(Vec2f at) {
        gui::Event event = gui::Event::pointer(gui::EventKind::MouseMove, static_cast<i32>(at.x), static_cast<i32>(at.y));
        root->updateMousePosition(event, 1.0f, 1.0f);
        offscreen->onEvent(event);
    }

    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
};

TEST_F(ScrollBoxRender, ContentIsClippedWithScrollbarsAndEdgeFades) {
    // Left: scrolled into the middle, idle. Right: wider content too, its vertical bar hovered.
    auto left = scrollBox({20, 20}, {180, 200}, 180);
    auto right = scrollBox({240, 20}, {180, 200}, 300);
    render();
    left->scrollTo(false, 140, false);
    right->scrollTo(false, 140, false);
    right->scrollTo(true, 60, false);
    root->tick();
    moveTo({240 + 174, 100});
    for (int i = 0; i < 40; ++i) root->tick();
    render();
    const Pixels pixels = render();
    pixels.savePng("scroll_box.png");

    ASSERT_TRUE(left->isScrollbarYVisible());
    ASSERT_FALSE(left->isScrollbarXVisible());
    ASSERT_TRUE(right->isScrollbarXVisible());
    EXPECT_EQ(left->contentOffset(), (Vec2f{0, -140}));
    EXPECT_GT(right->scrollbarY().thicknessFactor(), 0.95f);
    EXPECT_NEAR(left->scrollbarY().thicknessFactor(), 0.2f, 1e-4);

    // Clipped: the rows go on below the box, but nothing is drawn there.
    const Rgba background = pixels.at(100, 232);
    EXPECT_EQ(background, pixels.at(5, 5));
    EXPECT_EQ(pixels.at(100, 225), background);

    // The handle: 200 × 200/480 = 83 long, halfway along its travel of 117, so from y 78 to 162;
    // idle it is 0.2 × 12 wide against the right edge, hovered the full 12.
    const Rgba accent = pixels.at(198, 110);
    EXPECT_GT(int(accent.r), 200) << accent;
    EXPECT_LT(int(accent.b), 100) << accent;
    EXPECT_EQ(pixels.at(190, 110), pixels.at(100, 110)) << "the thin bar leaves the row beside it alone";
    EXPECT_NE(pixels.at(198, 40), accent) << "above the handle";
    // The right box's fade lies over its bar: the accent shows darkened there.
    const Rgba thick = pixels.at(240 + 172, 110);
    EXPECT_GT(int(thick.r), 150) << "the hovered bar is thick: " << thick;
    EXPECT_LT(int(thick.b), 80) << thick;

    // Fades: each probe pair lies within one row (rows are 40 high from y -120 on screen).
    EXPECT_LT(brightness(pixels.at(100, 21)), brightness(pixels.at(100, 38)) - 30) << "top fade";
    EXPECT_LT(brightness(pixels.at(100, 218)), brightness(pixels.at(100, 202)) - 30) << "bottom fade";
    EXPECT_LT(brightness(pixels.at(241, 150)), brightness(pixels.at(262, 150)) - 30) << "left fade of the wide box";
}

TEST_F(ScrollBoxRender, AViewAtTheStartShowsNoFadeThere) {
    auto box = scrollBox({20, 20}, {180, 200}, 180);
    const Pixels pixels = render();
    EXPECT_EQ(pixels.at(100, 21), pixels.at(100, 38)) << "no top fade at the start";
    EXPECT_LT(brightness(pixels.at(100, 218)), brightness(pixels.at(100, 202)) - 30) << "the bottom fade";
}

}  // namespace
