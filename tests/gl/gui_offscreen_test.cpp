// The offscreen widget: framebuffer sizes from content, scale and fixed sizes; the clear colour;
// and that a window's own draw shows nothing of it.

#include <gtest/gtest.h>

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/text.h"
#include "util/text/text.h"
#include "gui_render_fixture.h"

namespace {

using guitest::DrawnWidget;

class Offscreen : public guitest::GuiRenderTest {
protected:
    Shared<gui::Offscreen> make(Framebuffer& target, Vec2f contentSize) {
        auto offscreen = gui::makeChild<gui::Offscreen>(*root, &target);
        if (contentSize.x > 0 || contentSize.y > 0) {
            auto content = gui::makeChild<DrawnWidget>(*offscreen);
            content->setRect({0, 0}, contentSize);
            content->setBackgroundColor({1, 1, 1, 1});
            content->setBackgroundRadius(0);
        }
        return offscreen;
    }
};

TEST_F(Offscreen, FramebufferFollowsTheContentAtItsScaleWithinLimits) {
    struct Case {
        Vec2f content;
        float scale;
        GenericVec::Vec2<u32> pixels;
    };
    for (const Case c : {Case{{100, 50}, 2.0f, {200, 100}}, {{100, 50}, 0.05f, {16, 16}},
                         {{5000, 10}, 2.0f, {8192, 20}}, {{0, 0}, 1.0f, {16, 16}}}) {
        Framebuffer target(*renderer);
        auto offscreen = make(target, c.content);
        offscreen->setScale(c.scale);
        offscreen->render();
        EXPECT_EQ(offscreen->dimensions, c.content);
        gui::Painter painter;
        offscreen->drawTo(painter);
        EXPECT_EQ(target.size(), c.pixels) << c.content.x << " at " << c.scale;
        offscreen->removeFromParent();
    }
}

TEST_F(Offscreen, FixedWidthSetsTheWidgetAndTheFramebufferAtAnyScale) {
    Framebuffer target(*renderer);
    auto offscreen = make(target, {100, 50});
    offscreen->setFixedWidth(600);
    offscreen->setScale(3.0f);
    offscreen->render();
    EXPECT_EQ(offscreen->dimensions, (Vec2f{600, 50}));
    gui::Painter painter;
    offscreen->drawTo(painter);
    EXPECT_EQ(target.size(), (GenericVec::Vec2<u32>{600, 150}));
    // The content is drawn at the offscreen's scale: 100 units are 300 pixels.
    const guitest::Pixels pixels = guitest::readFramebuffer(target, true);
    EXPECT_EQ(pixels.at(290, 140), (gltest::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixels.at(310, 140), (gltest::Rgba{0, 0, 0, 0})) << "the default clear colour";
    EXPECT_EQ(root->getScale(), 1.0f) << "the root's scale comes back";
}

TEST_F(Offscreen, ClearColourFillsWhatTheContentLeavesAndTheFirstRowIsTheTop) {
    Framebuffer target(*renderer);
    auto offscreen = make(target, {40, 20});
    offscreen->setFixedHeight(40);
    offscreen->setClearColor({0, 0, 1, 1});
    offscreen->render();
    gui::Painter painter;
    offscreen->drawTo(painter);
    const guitest::Pixels pixels = guitest::readFramebuffer(target, true);
    EXPECT_EQ(pixels.at(5, 5), (gltest::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixels.at(5, 35), (gltest::Rgba{0, 0, 255, 255}));
}

TEST_F(Offscreen, WindowDrawShowsNothingOfTheOffscreenContent) {
    Framebuffer target(*renderer);
    auto offscreen = make(target, {300, 200});
    Framebuffer windowBuffer(*renderer);
    windowBuffer.resize({320, 240}, FramebufferFormat::Rgba, 1, false, false);
    windowBuffer.clear(true, false, {0, 0, 0, 1});
    {
        gui::WindowDrawScope scope(backend(), windowBuffer, *root, {320, 240});
        gui::Painter painter;
        root->getPhysicalWindow()->render(painter, nullptr);
    }
    const guitest::Pixels pixels = guitest::readFramebuffer(windowBuffer, false);
    EXPECT_EQ(pixels.at(100, 100), (gltest::Rgba{0, 0, 0, 255}));
}

TEST_F(Offscreen, NewScaleMeasuresTheContentAgain) {
    Framebuffer target(*renderer);
    auto offscreen = make(target, {});
    auto text = gui::makeChild<gui::Text>(*offscreen);
    text->setText("Scaled");
    offscreen->render();
    const Vec2f atOne = offscreen->dimensions;
    offscreen->setScale(3.0f);
    offscreen->render();
    EXPECT_EQ(text->getTextObject()->ptSize(), 36u);
    EXPECT_NEAR(offscreen->dimensions.x, atOne.x, 0.1f * atOne.x);
    gui::Painter painter;
    offscreen->drawTo(painter);
    EXPECT_NEAR(static_cast<float>(target.width()), 3.0f * atOne.x, 0.3f * atOne.x);
}

}  // namespace
