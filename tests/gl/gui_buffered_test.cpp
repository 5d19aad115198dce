// The buffered widget: its subtree rendered into the buffer once per invalidation, the picture
// drawn with its opacity, the background and capture of the pixels.

#include <gtest/gtest.h>

#include "gui/event.h"
#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/widgets/buffered.h"
#include "gui_render_fixture.h"
#include "util/render/renderer.h"

namespace {

using gltest::Rgba;
using guitest::DrawnWidget;
using guitest::Pixels;

class Buffered : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        windowBuffer = std::make_unique<Framebuffer>(*renderer);
        windowBuffer->resize({320, 240}, FramebufferFormat::Rgba, 1, false, false);
        buffered = gui::makeChild<gui::Buffered>(*root);
        buffered->setRect({20, 10}, {100, 50});
        leaf = gui::makeChild<DrawnWidget>(*buffered);
        leaf->setRect({10, 10}, {30, 20});
        leaf->setBackgroundColor({0, 1, 0, 1});
        leaf->setBackgroundRadius(0);
        deep = gui::makeChild<DrawnWidget>(*leaf);
    }
    void TearDown() override {
        deep.reset();
        leaf.reset();
        buffered.reset();
        windowBuffer.reset();
        GuiRenderTest::TearDown();
    }

    // One draw of the main window, as the program window does it, when it asks for one.
    Pixels drawWindow() {
        windowBuffer->clear(true, false, {0, 0, 0, 1});
        {
            gui::WindowDrawScope scope(backend(), *windowBuffer, *root, {320, 240});
            gui::Painter painter;
            root->getPhysicalWindow()->render(painter, nullptr);
        }
        return guitest::readFramebuffer(*windowBuffer, false);
    }

    uniqptr<Framebuffer> windowBuffer;
    Shared<gui::Buffered> buffered;
    Shared<DrawnWidget> leaf;
    Shared<DrawnWidget> deep;
};

TEST_F(Buffered, SubtreeIsRenderedOncePerInvalidation) {
    buffered->setBuffered(false, false);
    ASSERT_TRUE(buffered->isBuffered());
    Pixels pixels = drawWindow();
    EXPECT_EQ(leaf->drawCount, 1);
    EXPECT_EQ(pixels.at(40, 25), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixels.at(25, 15), (Rgba{0, 0, 0, 255}));

    // Drawn again without an invalidation: the picture, not the subtree.
    pixels = drawWindow();
    EXPECT_EQ(leaf->drawCount, 1);
    EXPECT_EQ(pixels.at(40, 25), (Rgba{0, 255, 0, 255})) << "the picture is still shown";

    // An invalidation deep in the subtree: one render at the next draw, and the window redraws.
    EXPECT_FALSE(root->getPhysicalWindow()->needsRedraw());
    deep->invalidate();
    EXPECT_TRUE(buffered->isDirty());
    EXPECT_TRUE(root->getPhysicalWindow()->needsRedraw());
    drawWindow();
    drawWindow();
    EXPECT_EQ(leaf->drawCount, 2);
    EXPECT_EQ(deep->drawCount, 2);
    EXPECT_EQ(buffered->renderCount(), 2u);
}

TEST_F(Buffered, ResizeRendersAgainAndFlagsTakeEffectAtTheNextLayout) {
    buffered->setBuffered(false, false);
    root->processLayout({});
    drawWindow();
    EXPECT_EQ(buffered->bufferSize(), (GenericVec::Vec2<i32>{100, 50}));
    buffered->setDimensions({120, 50});
    drawWindow();
    EXPECT_EQ(buffered->renderCount(), 2u);
    // Already buffered: the format changes only with the next layout.
    buffered->setBuffered(true, true);
    EXPECT_FALSE(buffered->isDirty());
    buffered->markDirty();
    root->processLayout({});
    EXPECT_TRUE(buffered->isDirty());
    // A widget too small for a buffer still gets 8 × 8 pixels.
    buffered->setDimensions({2, 3});
    EXPECT_EQ(buffered->bufferSize(), (GenericVec::Vec2<i32>{8, 8}));
}

TEST_F(Buffered, OpacityDimsThePicture) {
    buffered->setBuffered(false, false);
    buffered->setOpacity(0.5f);
    const Pixels opaqueBuffer = drawWindow();
    EXPECT_NEAR(opaqueBuffer.at(40, 25).g, 128, 2);

    // Transparent: premultiplied, every channel scaled by the opacity.
    buffered->setUnbuffered();
    buffered->setBuffered(true, false);
    root->processLayout({});
    const Pixels transparent = drawWindow();
    EXPECT_NEAR(transparent.at(40, 25).g, 128, 2);
    EXPECT_EQ(transparent.at(25, 15), (Rgba{0, 0, 0, 255})) << "uncovered parts stay see-through";
}

TEST_F(Buffered, RoundedBackgroundHasRoundCornersBufferedOrNot) {
    buffered->setBackgroundColor({0, 0, 1, 1});
    Pixels pixels = drawWindow();
    EXPECT_EQ(pixels.at(20, 10), (Rgba{0, 0, 0, 255})) << "unbuffered corner";
    EXPECT_EQ(pixels.at(70, 30), (Rgba{0, 0, 255, 255}));

    buffered->setBuffered(true, false);
    root->processLayout({});
    pixels = drawWindow();
    EXPECT_EQ(pixels.at(20, 10), (Rgba{0, 0, 0, 255})) << "buffered corner";
    EXPECT_EQ(pixels.at(70, 30), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixels.at(40, 25), (Rgba{0, 255, 0, 255}));
}

TEST_F(Buffered, CaptureGivesRgbaRowsTopFirst) {
    EXPECT_FALSE(buffered->capture()) << "nothing while unbuffered";
    buffered->setBuffered(true, false);
    buffered->setRounded(false);
    buffered->setBackgroundColor({1, 0, 0, 1});
    drawWindow();
    const Optional<::Image> image = buffered->capture();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 100);
    ASSERT_EQ(image->height, 50);
    auto at = [&](int x, int y) {
        const u8* p = image->pixels.data() + static_cast<std::size_t>(y) * image->stride + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(2, 2), (Rgba{255, 0, 0, 255}));
    // The leaf sits 10 units from the top: top rows first, bytes in RGBA order.
    EXPECT_EQ(at(15, 12), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(15, 45), (Rgba{255, 0, 0, 255}));
}

TEST_F(Buffered, HoverIsReportedOnEnteringAndLeaving) {
    drawWindow();
    int entered = 0, left = 0;
    buffered->setOnHoverEnter([&] { ++entered; });
    buffered->setOnHoverLeave([&] { ++left; });
    auto move = [&](i32 x, i32 y) {
        root->tick();
        gui::Event event = gui::Event::pointer(gui::EventKind::MouseMove, x, y);
        root->onEvent(event);
    };
    move(5, 5);
    move(30, 20);
    move(60, 30);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 0);
    move(200, 200);
    move(210, 200);
    EXPECT_EQ(left, 1);
}

TEST_F(Buffered, DetachedWidgetInvalidatesWithoutAParent) {
    auto detached = std::make_shared<gui::Buffered>(nullptr);
    detached->init();
    detached->setBuffered(false, false);
    detached->invalidate();
    EXPECT_TRUE(detached->isDirty());
}

}  // namespace
