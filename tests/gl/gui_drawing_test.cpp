// One offscreen render of a fixture tree that exercises the toolkit's drawing: a background with
// radius and padding, a bordered rounded rectangle (and a plain one after it), a progress bar at
// 0.37, texts in three alignments, a picture in contain, cover and stretch, a nested clip and a
// translucent blurred panel over stripes. Probed pixel by pixel and written to
// build/test-output/gui_drawing.png to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gui/painter.h"
#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "util/image/image.h"
#include "util/render/renderer.h"

namespace {

using gltest::Rgba;
using guitest::DrawnWidget;
using guitest::Pixels;

constexpr Vec4f kClear{0.08f, 0.09f, 0.1f, 1.0f};
constexpr Rgba kClearPixel{20, 23, 26, 255};
constexpr Vec4f kBlue{0.2f, 0.45f, 0.9f, 1.0f};
constexpr Vec4f kPanelFill{0.15f, 0.15f, 0.15f, 1.0f};
constexpr Vec4f kBorder{1.0f, 0.76f, 0.1f, 1.0f};

bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgba pixelOf(Vec4f c) {
    auto byte = [](float v) { return static_cast<u8>(v * 255.0f + 0.5f); };
    return {byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
}

bool isRed(Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool isBlue(Rgba p) { return p.b > 200 && p.r < 60 && p.g < 60; }
bool lit(Rgba p) { return p.r > 110 && p.g > 110 && p.b > 110; }

// 64 × 32: the left half red, the right half blue.
::Image halfAndHalf() {
    ::Image image = image::allocate(64, 32, Pixel::RGBA32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            u8* p = image.pixels.data() + static_cast<std::size_t>(y) * image.stride + x * 4;
            p[0] = x < 32 ? 255 : 0, p[1] = 0, p[2] = x < 32 ? 0 : 255, p[3] = 255;
        }
    }
    return image;
}

class GuiDrawing : public guitest::GuiRenderTest {
protected:
    template <class T, class... Args>
    Shared<T> add(gui::Widget& parent, Vec2f position, Vec2f size, Args&&... args) {
        auto widget = gui::makeChild<T>(parent, std::forward<Args>(args)...);
        widget->setRect(position, size);
        return widget;
    }

    // The lit pixels' horizontal extent in a band of rows.
    std::pair<int, int> litColumns(const Pixels& pixels, int top, int bottom) {
        int left = pixels.width(), right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (!lit(pixels.at(x, y))) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        return {left, right};
    }
};

TEST_F(GuiDrawing, FixtureTreeRendersOffscreen) {
    Framebuffer target(*renderer);
    auto offscreen = gui::makeChild<gui::Offscreen>(*root, &target);
    offscreen->setFixedWidth(480);
    offscreen->setFixedHeight(320);
    offscreen->setClearColor(kClear);
    gui::Widget& content = *offscreen;

    // A background with radius 12 and padding (8, 8, 4, 4): the rectangle (12, 16) 136 × 48.
    auto padded = add<DrawnWidget>(content, {20, 20}, {120, 40});
    padded->setBackgroundColor(kBlue);
    padded->setBackgroundRadius(12);
    padded->setBackgroundPadding({8, 8, 4, 4});

    // A bordered rounded rectangle, then a plain one which must show no border.
    auto bordered = add<DrawnWidget>(content, {170, 20}, {120, 40});
    bordered->onDraw = [this](DrawnWidget& w, gui::Painter& p) {
        backend().drawRoundedRectBorderedAt(kPanelFill, p.currentTransform(), w.dimensions, false, 10, 3, kBorder, 1);
    };
    auto plain = add<DrawnWidget>(content, {310, 20}, {120, 40});
    plain->onDraw = [this](DrawnWidget& w, gui::Painter& p) {
        backend().drawRoundedRectAt(kPanelFill, p.currentTransform(), w.dimensions, false, 10, 1);
    };

    auto progress = add<gui::ProgressBar>(content, {20, 90}, {200, 16});
    progress->setColor({0.25f, 0.85f, 0.35f});
    progress->setValue(0.37f);

    // Texts outside label mode, aligned around x = 330.
    const gui::AlignHoriz aligns[] = {gui::AlignHoriz::Left, gui::AlignHoriz::Center, gui::AlignHoriz::Right};
    std::vector<Shared<gui::Text>> texts;
    for (int i = 0; i < 3; ++i) {
        auto text = add<gui::Text>(content, {330, 80.0f + 25.0f * static_cast<float>(i)}, {});
        text->setLabelMode(false);
        text->setText("Aligned text");
        text->setAlign(aligns[i], gui::AlignVert::Top);
        texts.push_back(text);
    }

    // One 2:1 picture in the three fill modes, 60 × 60 each.
    const gui::ImageFill fills[] = {gui::ImageFill::Contain, gui::ImageFill::Cover, gui::ImageFill::Stretch};
    for (int i = 0; i < 3; ++i) {
        auto image = add<gui::Image>(content, {20.0f + 80.0f * static_cast<float>(i), 130}, {60, 60});
        image->setImage(halfAndHalf());
        image->setFill(fills[i]);
    }

    // A nested clip: a yellow rectangle sticking out of a grey one, a red box sticking out of both.
    auto outer = add<gui::Rectangle>(content, {260, 150}, {80, 50});
    outer->setColor({0.4f, 0.4f, 0.4f, 1});
    outer->setRounded(false);
    auto inner = add<gui::Rectangle>(*outer, {30, 20}, {80, 50});
    inner->setColor({0.9f, 0.8f, 0.1f, 1});
    inner->setRounded(false);
    auto box = add<DrawnWidget>(*inner, {10, 10}, {200, 200});
    box->setBackgroundColor({1, 0, 0, 1});
    box->setBackgroundRadius(0);

    // Black and white stripes 4 units wide, under a translucent blue panel.
    auto stripes = add<DrawnWidget>(content, {20, 220}, {200, 80});
    stripes->onDraw = [this](DrawnWidget& w, gui::Painter& p) {
        const Vec2f o = p.currentTransform();
        for (int i = 0; i < 50; ++i) {
            const float shade = i % 2 == 0 ? 0.0f : 1.0f;
            renderer->drawRect({shade, shade, shade, 1}, o + Vec2f{4.0f * static_cast<float>(i), 0}, {4, w.dimensions.y});
        }
    };
    auto panel = add<gui::Rectangle>(content, {60, 240}, {120, 40});
    panel->setColor({0.2f, 0.35f, 0.9f, 0.5f});
    panel->setRounded(false);
    panel->setTranslucent(true);

    const Pixels pixels = renderOffscreen(*offscreen, target);
    pixels.savePng("gui_drawing.png");
    ASSERT_EQ(pixels.width(), 480);
    ASSERT_EQ(pixels.height(), 320);
    EXPECT_EQ(offscreen->dimensions, (Vec2f{480, 320}));

    // Where nothing is drawn: the clear colour.
    EXPECT_TRUE(near(pixels.at(470, 310), kClearPixel)) << pixels.at(470, 310);

    // Background: rounded corners, padding on every side.
    const Rgba blue = pixelOf(kBlue);
    EXPECT_TRUE(near(pixels.at(13, 17), kClearPixel)) << "rounded corner " << pixels.at(13, 17);
    EXPECT_TRUE(near(pixels.at(146, 62), kClearPixel)) << "rounded corner " << pixels.at(146, 62);
    EXPECT_TRUE(near(pixels.at(14, 40), blue)) << "left padding " << pixels.at(14, 40);
    EXPECT_TRUE(near(pixels.at(145, 40), blue)) << "right padding " << pixels.at(145, 40);
    EXPECT_TRUE(near(pixels.at(80, 17), blue)) << "top padding " << pixels.at(80, 17);
    EXPECT_TRUE(near(pixels.at(80, 62), blue)) << "bottom padding " << pixels.at(80, 62);
    EXPECT_TRUE(near(pixels.at(10, 40), kClearPixel)) << pixels.at(10, 40);
    EXPECT_TRUE(near(pixels.at(150, 40), kClearPixel)) << pixels.at(150, 40);

    // Bordered and plain rounded rectangles.
    EXPECT_TRUE(near(pixels.at(230, 21), pixelOf(kBorder))) << "border " << pixels.at(230, 21);
    EXPECT_TRUE(near(pixels.at(171, 40), pixelOf(kBorder))) << "border " << pixels.at(171, 40);
    EXPECT_TRUE(near(pixels.at(230, 40), pixelOf(kPanelFill))) << "fill " << pixels.at(230, 40);
    EXPECT_TRUE(near(pixels.at(171, 21), kClearPixel)) << "corner " << pixels.at(171, 21);
    EXPECT_TRUE(near(pixels.at(370, 21), pixelOf(kPanelFill))) << "no border " << pixels.at(370, 21);

    // Progress: the fill stops at 0.37 of the width (x = 94); the track after it is faint.
    const Rgba filled = pixels.at(60, 98);
    EXPECT_GT(filled.g, 200) << filled;
    EXPECT_GT(pixels.at(90, 98).g, 200) << pixels.at(90, 98);
    EXPECT_LT(pixels.at(98, 98).g, 90) << pixels.at(98, 98);
    EXPECT_LT(pixels.at(180, 98).g, 90) << pixels.at(180, 98);
    EXPECT_GT(pixels.at(180, 98).g, kClearPixel.g + 20) << "track " << pixels.at(180, 98);
    EXPECT_GT(pixels.at(180, 90).g, 150) << "border " << pixels.at(180, 90);

    // Texts: left of, around and right of x = 330, within their measured width.
    for (int i = 0; i < 3; ++i) {
        const int top = 80 + 25 * i;
        const auto [left, right] = litColumns(pixels, top, top + static_cast<int>(texts[i]->dimensions.y));
        const float width = texts[i]->contentWidth();
        const float start = 330.0f - width * 0.5f * static_cast<float>(i);
        ASSERT_GE(right, 0) << "no text drawn for alignment " << i;
        EXPECT_GE(left, static_cast<int>(start) - 1) << i;
        EXPECT_LE(right, static_cast<int>(start + width) + 1) << i;
        EXPECT_GT(right - left, static_cast<int>(width) - 12) << i;
    }
    // Nothing lit between the text rows and the pictures.
    EXPECT_EQ(litColumns(pixels, 121, 128).second, -1);

    // Contain: the whole picture, centred, the square's top and bottom bands left empty.
    EXPECT_TRUE(near(pixels.at(50, 135), kClearPixel)) << pixels.at(50, 135);
    EXPECT_TRUE(isRed(pixels.at(30, 160))) << pixels.at(30, 160);
    EXPECT_TRUE(isBlue(pixels.at(70, 160))) << pixels.at(70, 160);
    // Cover: the middle half, cut at the widget's edges.
    EXPECT_TRUE(isRed(pixels.at(110, 135))) << pixels.at(110, 135);
    EXPECT_TRUE(isBlue(pixels.at(150, 185))) << pixels.at(150, 185);
    EXPECT_TRUE(near(pixels.at(97, 160), kClearPixel)) << "cover is clipped " << pixels.at(97, 160);
    EXPECT_TRUE(near(pixels.at(163, 160), kClearPixel)) << "cover is clipped " << pixels.at(163, 160);
    // Stretch: the whole square.
    EXPECT_TRUE(isRed(pixels.at(185, 133))) << pixels.at(185, 133);
    EXPECT_TRUE(isBlue(pixels.at(235, 187))) << pixels.at(235, 187);

    // Nested clip.
    EXPECT_TRUE(near(pixels.at(265, 155), {102, 102, 102, 255})) << pixels.at(265, 155);
    EXPECT_TRUE(near(pixels.at(295, 175), {230, 204, 26, 255})) << pixels.at(295, 175);
    EXPECT_TRUE(isRed(pixels.at(320, 190))) << pixels.at(320, 190);
    EXPECT_TRUE(isRed(pixels.at(339, 199))) << "up to the outer edge " << pixels.at(339, 199);
    EXPECT_TRUE(near(pixels.at(341, 190), kClearPixel)) << "right of the outer clip " << pixels.at(341, 190);
    EXPECT_TRUE(near(pixels.at(320, 201), kClearPixel)) << "below the outer clip " << pixels.at(320, 201);

    // The stripes outside the panel are sharp; under it they are blurred and tinted blue.
    EXPECT_LT(pixels.at(22, 230).r, 10);
    EXPECT_GT(pixels.at(26, 230).r, 245);
    int lowest = 255, highest = 0;
    for (int x = 80; x < 160; ++x) {
        const Rgba p = pixels.at(x, 260);
        lowest = std::min<int>(lowest, p.r);
        highest = std::max<int>(highest, p.r);
        EXPECT_GT(p.b, p.r + 40) << x;
    }
    EXPECT_LT(highest - lowest, 40) << "blurred stripes";
    EXPECT_GT(lowest, 30) << "the panel shows the backdrop, not the clear colour";
}

}  // namespace
