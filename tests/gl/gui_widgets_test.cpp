// The rectangle, progress bar, image and text widgets drawn: corners, clipping, borders, pictures
// from memory with their alpha, automatic sizing, shadows.

#include <gtest/gtest.h>

#include "gui/painter.h"
#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "util/image/image.h"
#include "util/render/texture.h"

namespace {

using gltest::Rgba;
using guitest::DrawnWidget;
using guitest::Pixels;

class WidgetRender : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = gui::makeChild<gui::Offscreen>(*root, target.get());
        offscreen->setFixedWidth(200);
        offscreen->setFixedHeight(100);
        offscreen->setClearColor({0, 0, 0, 1});
    }
    void TearDown() override {
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }

    template <class T, class... Args>
    Shared<T> add(gui::Widget& parent, Vec2f position, Vec2f size, Args&&... args) {
        auto widget = gui::makeChild<T>(parent, std::forward<Args>(args)...);
        widget->setRect(position, size);
        return widget;
    }

    Pixels render() { return renderOffscreen(*offscreen, *target); }

    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
};

class RectangleWidget : public WidgetRender {};

TEST_F(RectangleWidget, RadiusZeroIsSquareAndARadiusRoundsItAgain) {
    auto rectangle = add<gui::Rectangle>(*offscreen, {10, 10}, {60, 40});
    rectangle->setColor({1, 1, 1, 1});
    rectangle->setBorderRadius(0);
    EXPECT_FALSE(rectangle->isRounded());
    Pixels pixels = render();
    EXPECT_EQ(pixels.at(10, 10), (Rgba{255, 255, 255, 255}));

    rectangle->setRounded(false);
    rectangle->setBorderRadius(12);
    EXPECT_TRUE(rectangle->isRounded());
    pixels = render();
    EXPECT_EQ(pixels.at(10, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixels.at(40, 30), (Rgba{255, 255, 255, 255}));
}

TEST_F(RectangleWidget, FullyClippedRectangleDrawsNeitherItselfNorItsChildren) {
    auto clipper = add<gui::Rectangle>(*offscreen, {10, 10}, {20, 20});
    clipper->setColor({0, 0, 0, 0});
    auto hidden = add<gui::Rectangle>(*clipper, {50, 50}, {20, 20});
    auto child = add<DrawnWidget>(*hidden, {0, 0}, {10, 10});
    render();
    EXPECT_EQ(child->drawCount, 0);
    EXPECT_FALSE(hidden->clipVisible);
    EXPECT_TRUE(clipper->clipVisible);
}

TEST_F(RectangleWidget, TranslucentRectangleShowsTheBlurredBackdropThroughItsColour) {
    // Left half white, right half black, under a half-transparent red panel across the seam.
    auto white = add<DrawnWidget>(*offscreen, {0, 0}, {100, 100});
    white->setBackgroundColor({1, 1, 1, 1});
    white->setBackgroundRadius(0);
    auto panel = add<gui::Rectangle>(*offscreen, {20, 20}, {160, 60});
    panel->setColor({1, 0, 0, 0.5f});
    panel->setRounded(false);
    panel->setTranslucent(true);
    Pixels pixels = render();
    // Far from the seam each side keeps its own brightness; at the seam the blur mixes them.
    const Rgba left = pixels.at(30, 50), seam = pixels.at(100, 50), right = pixels.at(170, 50);
    EXPECT_GT(left.g, seam.g + 20) << left << seam;
    EXPECT_GT(seam.g, right.g + 20) << seam << right;
    EXPECT_GT(seam.r, 150) << "the panel's red" << seam;

    // In powersave nothing is blurred: a sharp seam.
    root->setPowersave(true);
    pixels = render();
    EXPECT_EQ(pixels.at(98, 50).g, pixels.at(30, 50).g);
    EXPECT_EQ(pixels.at(102, 50).g, pixels.at(170, 50).g);
}

class ProgressBarWidget : public WidgetRender {};

TEST_F(ProgressBarWidget, BorderOffKeepsTheBarAndHidesTheBorder) {
    auto bar = add<gui::ProgressBar>(*offscreen, {10, 10}, {180, 20});
    bar->setValue(0.5f);
    Pixels pixels = render();
    const Rgba borderOn = pixels.at(150, 10);
    EXPECT_GT(borderOn.r, 200) << borderOn;
    EXPECT_GT(pixels.at(50, 20).r, 240);

    bar->setBorderEnabled(false);
    pixels = render();
    EXPECT_LT(pixels.at(150, 10).r, 100) << pixels.at(150, 10);
    EXPECT_GT(pixels.at(50, 20).r, 240);
}

TEST_F(ProgressBarWidget, VerticalBarFillsFromTheBottom) {
    auto bar = add<gui::ProgressBar>(*offscreen, {10, 10}, {20, 80});
    bar->setVertical(true);
    bar->setValue(0.25f);
    const Pixels pixels = render();
    EXPECT_GT(pixels.at(20, 85).g, 240) << pixels.at(20, 85);
    EXPECT_LT(pixels.at(20, 20).g, 100) << pixels.at(20, 20);
}

class ImageWidgetRender : public WidgetRender {};

TEST_F(ImageWidgetRender, PictureFromMemoryKeepsItsAlpha) {
    auto backdrop = add<DrawnWidget>(*offscreen, {0, 0}, {200, 100});
    backdrop->setBackgroundColor({1, 0, 0, 1});
    backdrop->setBackgroundRadius(0);
    ::Image picture = image::allocate(2, 2, Pixel::RGBA32);
    for (int i = 0; i < 4; ++i) {
        u8* p = picture.pixels.data() + (i / 2) * picture.stride + (i % 2) * 4;
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128;
    }
    auto image = add<gui::Image>(*offscreen, {0, 0}, {100, 100});
    image->setImage(picture);
    image->setFill(gui::ImageFill::Stretch);
    const Pixels pixels = render();
    const Rgba mixed = pixels.at(50, 50);
    EXPECT_NEAR(mixed.r, 127, 3) << mixed;
    EXPECT_NEAR(mixed.b, 128, 3) << mixed;

    // A grey picture is shown grey.
    ::Image grey = image::allocate(1, 1, Pixel::Gray8);
    grey.pixels.data()[0] = 200;
    image->setImage(grey);
    EXPECT_EQ(render().at(50, 50), (Rgba{200, 200, 200, 255}));
}

TEST_F(ImageWidgetRender, AutomaticSizingFollowsThePicturesAspect) {
    ::Image picture = image::allocate(40, 30, Pixel::RGB24);
    auto image = add<gui::Image>(*offscreen, {0, 0}, {200, 10});
    image->setImage(picture);
    image->setAutoSizing(gui::ImageAutoSizing::Width);
    root->processLayout({});
    EXPECT_EQ(image->dimensions, (Vec2f{200, 150}));
    image->setMaxHeight(100);
    image->markDirty();
    root->processLayout({});
    EXPECT_EQ(image->dimensions, (Vec2f{200, 100}));
    image->setHeightFromParent(0);
    image->setDimensions({200, 40});
    root->processLayout({});
    EXPECT_EQ(image->dimensions.x, 200.0f);
    EXPECT_NE(image->dimensions.y, 150.0f);
}

TEST_F(ImageWidgetRender, SameTextureAgainAsksForNoRedraw) {
    auto image = add<gui::Image>(*offscreen, {0, 0}, {20, 20});
    ::Image picture = image::allocate(4, 4, Pixel::RGB24);
    image->setImage(picture);
    Shared<Texture> texture = image->getTexture();
    gui::Painter painter;
    root->getPhysicalWindow()->render(painter, nullptr);
    image->setTexture(texture);
    EXPECT_FALSE(root->getPhysicalWindow()->needsRedraw());
    image->setTexture(nullptr);
    EXPECT_TRUE(root->getPhysicalWindow()->needsRedraw());
}

class TextWidgetRender : public WidgetRender {};

TEST_F(TextWidgetRender, TextPixelsLieInsideTheMeasuredBoxAndTheShadowIsOffsetByItsScale) {
    offscreen->setScale(2.0f);
    auto text = add<gui::Text>(*offscreen, {10, 10}, {});
    text->setText("Shadowed");
    text->setColor(Vec4f{1, 1, 1, 1});
    text->setShadow(true, Vec4f{1, 0, 0, 1}, 1.0f);
    const Pixels pixels = render();
    // Scale 2: the widget's 10 units are 20 pixels.
    int left = 1000, right = -1, top = 1000, bottom = -1, shadowRight = -1, shadowBottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const Rgba p = pixels.at(x, y);
            if (p.g > 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            } else if (p.r > 128) {
                shadowRight = std::max(shadowRight, x), shadowBottom = std::max(shadowBottom, y);
            }
        }
    }
    ASSERT_GE(right, 0);
    const float width = static_cast<float>(text->textWidthPixels());
    const float height = static_cast<float>(text->textHeightPixels());
    EXPECT_GE(left, 20);
    EXPECT_GE(top, 20);
    EXPECT_LE(right, 20 + static_cast<int>(width));
    EXPECT_LE(bottom, 20 + static_cast<int>(height));
    // The shadow sticks out 2 pixels right and down.
    EXPECT_EQ(shadowRight, right + 2);
    EXPECT_EQ(shadowBottom, bottom + 2);
}

}  // namespace
