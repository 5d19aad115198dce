// Where the image widget puts its picture: fill modes, sprite cells, the quarter turn and the
// choice of the supersampling program; and the setters that must bring a redraw.

#include <gtest/gtest.h>

#include <numbers>

#include "gui/render/texture_program.h"
#include "gui/widgets/image.h"
#include "gui/widgets/image_geometry.h"
#include "gui/gui_test_support.h"

namespace {

using gui::ImageFill;

TEST(ImageWidgetGeometry, FillModesOfATwoToOnePictureInASquare) {
    struct Case {
        ImageFill fill;
        float scale;
        Vec2f position;
        Vec2f size;
    };
    const Case cases[] = {
        {ImageFill::Contain, 1.0f, {0, 25}, {100, 50}},
        {ImageFill::Cover, 1.0f, {-50, 0}, {200, 100}},
        {ImageFill::Stretch, 1.0f, {0, 0}, {100, 100}},
        {ImageFill::Stretch, 0.5f, {25, 25}, {50, 50}},
    };
    for (const Case& c : cases) {
        const auto geometry = gui::computeImageGeometry(c.fill, {100, 100}, {10, 20}, c.scale, 2.0f, false);
        EXPECT_EQ(geometry.position, (c.position + Vec2f{10, 20})) << static_cast<int>(c.fill) << " " << c.scale;
        EXPECT_EQ(geometry.size, c.size) << static_cast<int>(c.fill) << " " << c.scale;
        // The quad spans the drawn rectangle.
        EXPECT_EQ(Mat4::transformPoint(geometry.quadMatrix, {1, 1}), geometry.position + geometry.size);
    }
    // A tall picture is fitted by its height.
    const auto tall = gui::computeImageGeometry(ImageFill::Contain, {100, 100}, {}, 1.0f, 0.5f, false);
    EXPECT_EQ(tall.position, (Vec2f{25, 0}));
    EXPECT_EQ(tall.size, (Vec2f{50, 100}));
}

TEST(ImageWidgetGeometry, QuarterTurnKeepsTheRectangleAndPutsThePicturesTopAlongItsRightSide) {
    const auto g = gui::computeImageGeometry(ImageFill::Stretch, {80, 40}, {0, 0}, 1.0f, 2.0f, true);
    auto at = [&](Vec2f corner) { return Mat4::transformPoint(g.quadMatrix, corner); };
    auto near = [](Vec2f a, Vec2f b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };
    // The picture's top-left corner at the rectangle's top-right, its top edge down the right side.
    EXPECT_TRUE(near(at({0, 0}), {80, 0}));
    EXPECT_TRUE(near(at({1, 0}), {80, 40}));
    EXPECT_TRUE(near(at({0, 1}), {0, 0}));
    EXPECT_TRUE(near(at({1, 1}), {0, 40}));
}

TEST(ImageWidgetGeometry, SpriteCellsGiveTheirAspectAndTextureCoordinates) {
    const gui::SpriteCell cell{1, 1, 4, 2};
    // 4 × 2 cells on a 400 × 100 texture: cells of 100 × 50.
    EXPECT_FLOAT_EQ(gui::imageAspectRatio({{400, 100}, true}, {0, 0, 1, 1}, cell), 2.0f);
    EXPECT_EQ(gui::imageTexRect({0, 0, 1, 1}, cell), (gui::TexRect{0.25f, 0.5f, 0.5f, 1.0f}));
    // Without a cell the part of the texture applies, also to the aspect.
    EXPECT_EQ(gui::imageTexRect({0.25f, 0, 0.5f, 1}, {}), (gui::TexRect{0.25f, 0, 0.75f, 1}));
    EXPECT_FLOAT_EQ(gui::imageAspectRatio({{400, 100}, true}, {0.25f, 0, 0.5f, 1}, {}), 2.0f);
    // A framebuffer: its own aspect. Nothing at all: 0.
    EXPECT_FLOAT_EQ(gui::imageAspectRatio({{300, 100}, false}, {0, 0, 0.5f, 1}, cell), 3.0f);
    EXPECT_EQ(gui::imageAspectRatio({}, {0, 0, 1, 1}, {}), 0.0f);
}

TEST(ImageWidgetGeometry, ShrunkTexturesAreSupersampled) {
    struct Case {
        Vec2f drawn;
        u32 factor;
    };
    for (const Case c : {Case{{100, 100}, 5}, {{400, 400}, 3}, {{500, 500}, 2}, {{1000, 1000}, 0},
                         {{2000, 2000}, 0}, {{4, 4}, 0}, {{4.5f, 4.5f}, 5}}) {
        EXPECT_EQ(gui::supersampleFactor({1000, 1000}, c.drawn), c.factor) << c.drawn.x;
    }
}

class ImageWidgetTest : public gui_test::RootFixture {};

TEST_F(ImageWidgetTest, FillAndRoundRadiusChangesBringARedraw) {
    auto image = gui::makeChild<gui::Image>(*root);
    frame();
    ASSERT_FALSE(mainWindow().needsRedraw());
    image->setFill(ImageFill::Cover);
    EXPECT_TRUE(mainWindow().needsRedraw());
    EXPECT_EQ(image->getFill(), ImageFill::Cover);
    frame();
    image->setRoundRadius(12);
    EXPECT_TRUE(mainWindow().needsRedraw());
    frame();
    // The same values again cost nothing.
    image->setFill(ImageFill::Cover);
    image->setRoundRadius(12);
    image->setSpriteCell(0, 0, 0, 0);
    EXPECT_FALSE(mainWindow().needsRedraw());
}

TEST_F(ImageWidgetTest, AutomaticSizingWithoutAPictureKeepsTheSize) {
    auto image = gui::makeChild<gui::Image>(*root);
    image->setRect({0, 0}, {200, 50});
    image->setAutoSizing(gui::ImageAutoSizing::Width);
    root->processLayout({});
    EXPECT_EQ(image->dimensions, (Vec2f{200, 50}));
    image->setAutoSizing(gui::ImageAutoSizing::Height);
    root->processLayout({});
    EXPECT_EQ(image->dimensions, (Vec2f{200, 50}));
    EXPECT_EQ(image->getAspectRatio(), 0.0f);
}

TEST_F(ImageWidgetTest, TintDefaultsToOpaqueWhiteAndUnknownThemeNamesHideThePicture) {
    auto image = gui::makeChild<gui::Image>(*root);
    EXPECT_EQ(image->getColor(), (Vec4f{1, 1, 1, 1}));
    image->setColorRgb({0.5f, 0.25f, 1});
    EXPECT_EQ(image->getColor(), (Vec4f{0.5f, 0.25f, 1, 1}));
    image->setColorByName("no_such_colour");
    EXPECT_EQ(image->getColor(), (Vec4f{0, 0, 0, 0}));
}

}  // namespace
