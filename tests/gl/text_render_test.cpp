// Texts drawn with the text program from the glyph atlases: paragraphs in the three alignments,
// a colour-marked line, an ellipsised line, right-to-left and CJK samples and a rotated label,
// probed and written as build/test-output/text.png to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numbers>
#include <string>

#include "gl_test_support.h"
#include "util/render/texture.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "util/text/glyph_atlas.h"
#include "util/text/text.h"

namespace {

using namespace gltest;

// The fonts of the program's font table that the samples need.
class TextRender : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        library = FontLibrary::create();
        regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        thick.init(*library, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");
        cjk.init(*library, "fonts/NotoCJKCore.ttf.gz", true, false, "cjk");
        arabic.init(*library, "fonts/NotoSansArabic-Regular.ttf.gz", true, false, "arabic");
        hebrew.init(*library, "fonts/OpenSans-Hebrew.otf.gz", true, false, "hebrew");
        const std::array<FontFallback, 3> fallbacks = {
            FontFallback{&cjk, 0}, FontFallback{&arabic, 1}, FontFallback{&hebrew, 2}};
        regular.setFallbacks(fallbacks);
        thick.setFallbacks(fallbacks);
    }
    void TearDown() override {
        for (Font* font : {&regular, &thick, &cjk, &arabic, &hebrew}) font->unload();
        library.reset();
        RendererTest::TearDown();
    }

    uniqptr<FontLibrary> library;
    Font regular;
    Font thick;
    Font cjk;
    Font arabic;
    Font hebrew;
};

// The bounding box of pixels brighter than the background in a region of the canvas.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

Box litBox(const Canvas& canvas, int x, int y, int width, int height, auto&& matches) {
    Box box;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (!matches(canvas.at(column, row))) continue;
            box.left = std::min(box.left, column);
            box.right = std::max(box.right, column);
            box.top = std::min(box.top, row);
            box.bottom = std::max(box.bottom, row);
        }
    }
    return box;
}

bool lit(Rgba p) {
    return p.r > 96 || p.g > 96 || p.b > 96;
}

constexpr const char* kParagraph =
    "Fonts with fallbacks, a glyph atlas that grows, and lines broken at the last space that fits.";

}  // namespace

TEST_F(TextRender, ParagraphsMarksEllipsisAndScriptsInOnePicture) {
    constexpr int W = 660, H = 420;
    Canvas canvas(*renderer, W, H);
    renderer->clear({0.08f, 0.09f, 0.12f, 1});

    // Three paragraphs, left, centre and right aligned, each in a column 190 pixels wide.
    constexpr int kColumn = 190;
    constexpr std::array<TextAlign, 3> aligns = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    std::array<Text, 3> paragraphs;
    std::array<Box, 3> paragraphBoxes;
    for (int i = 0; i < 3; ++i) {
        Text& text = paragraphs[i];
        text.setFont(&regular);
        text.setPtSize(16);
        text.setBreakWidth(kColumn);
        text.setAlign(aligns[i]);
        text.setText(kParagraph);
        const float x = 20.0f + static_cast<float>(i) * 215;
        renderer->drawRect({0.16f, 0.17f, 0.22f, 1}, {x, 16}, {static_cast<float>(text.width()), static_cast<float>(text.height())});
        text.draw({x, 16}, 1);
    }

    // Colour marks, drawn in bold.
    Text marked(thick);
    marked.setPtSize(22);
    marked.setText("§#FF4444;Red §#44FF44;green §#4488FF;blue §#FFFFFF;and white, § 5 stays");
    marked.draw({20, 150}, 1);

    // An ellipsised line, yellow through the text colour.
    Text cut(regular);
    cut.setPtSize(18);
    cut.setEllipsis(true);
    cut.setBreakWidth(300);
    cut.setColorRgb({1, 0.85f, 0.2f});
    cut.setText("This sentence is far too long for the three hundred pixels it is given");
    cut.draw({20, 200}, 1);

    // Right-to-left and CJK samples through the fallbacks of "regular".
    Text arabicSample(regular);
    arabicSample.setPtSize(26);
    arabicSample.setText("مرحبا بالعالم");
    arabicSample.draw({340, 200}, 1);
    Text hebrewSample(regular);
    hebrewSample.setPtSize(26);
    hebrewSample.setText("שלום עולם 2024");
    hebrewSample.draw({340, 300}, 1);
    Text cjkSample(regular);
    cjkSample.setPtSize(30);
    cjkSample.setText("你好，世界 こんにちは 한국어");
    cjkSample.draw({20, 250}, 1);

    // A label at twice the pixel ratio, and one turned a quarter about its centre.
    Text scaled(regular);
    scaled.setPtSize(40);
    scaled.setText("Scaled 2x");
    scaled.draw({20, 320}, 2);
    Text turned(thick);
    turned.setPtSize(18);
    turned.setSmooth(true);
    turned.setText("Turned");
    turned.drawRotated({600, 340}, {0.5f, 0.5f}, std::numbers::pi_v<float> / 2, 1);

    canvas.read();
    canvas.savePng("text.png");

    // Left-aligned lines start at the column's edge, right-aligned ones end at its text width.
    for (int i = 0; i < 3; ++i) {
        const int x = 20 + i * 215;
        paragraphBoxes[i] = litBox(canvas, x - 4, 16, kColumn + 8, paragraphs[i].height() + 2, [](Rgba p) { return p.r > 150; });
        ASSERT_FALSE(paragraphBoxes[i].empty()) << i;
        EXPECT_LE(paragraphBoxes[i].right, x + static_cast<int>(paragraphs[i].width())) << i;
        EXPECT_GT(paragraphs[i].height(), 3 * 16) << "broken into several lines";
    }
    EXPECT_LE(std::abs(paragraphBoxes[0].left - 20), 2);
    EXPECT_GE(paragraphBoxes[2].right, 20 + 2 * 215 + static_cast<int>(paragraphs[2].width()) - 3);

    // Each mark colours what follows it, in reading order.
    auto firstColumn = [&](auto&& matches) { return litBox(canvas, 20, 140, 620, 40, matches).left; };
    const int red = firstColumn([](Rgba p) { return p.r > 200 && p.g < 110 && p.b < 110; });
    const int green = firstColumn([](Rgba p) { return p.g > 200 && p.r < 110 && p.b < 110; });
    const int blue = firstColumn([](Rgba p) { return p.b > 200 && p.r < 110 && p.g > 100 && p.g < 170; });
    const int white = firstColumn([](Rgba p) { return p.r > 230 && p.g > 230 && p.b > 230; });
    EXPECT_LT(20 - 3, red);
    EXPECT_LT(red, green);
    EXPECT_LT(green, blue);
    EXPECT_LT(blue, white);

    // The ellipsis keeps the line within its width; the text colour tints it yellow.
    EXPECT_LE(cut.width(), 300u + 20u);
    const Box yellow = litBox(canvas, 0, 190, 340, 40, [](Rgba p) { return p.r > 200 && p.g > 150 && p.b < 90; });
    ASSERT_FALSE(yellow.empty());
    EXPECT_LE(yellow.right, 20 + static_cast<int>(cut.width()));

    // The scripts drew something, and the right-to-left texts know it.
    EXPECT_TRUE(arabicSample.isRtl());
    EXPECT_TRUE(hebrewSample.isRtl());
    EXPECT_FALSE(litBox(canvas, 340, 200, 300, 40, lit).empty());
    EXPECT_FALSE(litBox(canvas, 340, 300, 220, 40, lit).empty());
    const Box cjkBox = litBox(canvas, 20, 250, 320, 50, lit);
    ASSERT_FALSE(cjkBox.empty());
    EXPECT_GT(cjkBox.right - cjkBox.left, 200);

    // Half the layout size at scale 2, and the turned label stands upright.
    const Box scaledBox = litBox(canvas, 10, 310, 300, 60, lit);
    EXPECT_LE(scaledBox.right - scaledBox.left, static_cast<int>(scaled.width()) / 2 + 2);
    const Box turnedBox = litBox(canvas, 560, 270, 90, 140, lit);
    ASSERT_FALSE(turnedBox.empty());
    EXPECT_GT(turnedBox.bottom - turnedBox.top, 2 * (turnedBox.right - turnedBox.left));
    EXPECT_NEAR((turnedBox.top + turnedBox.bottom) / 2.0, 340, 4);
}

TEST_F(TextRender, ColourChangesNeedNoLayoutAndTheAtlasUploadsWhenItGrows) {
    Canvas canvas(*renderer, 200, 60);
    Text text(regular);
    text.setPtSize(24);
    text.setText("Hue");
    text.draw({10, 10}, 1);
    canvas.read();
    EXPECT_FALSE(litBox(canvas, 0, 0, 200, 60, [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; }).empty());

    renderer->clear(Black);
    text.setColor({0, 1, 0, 1});
    EXPECT_FALSE(text.impl()->dirty);
    text.draw({10, 10}, 1);
    canvas.read();
    EXPECT_TRUE(litBox(canvas, 0, 0, 200, 60, [](Rgba p) { return p.r > 100; }).empty());
    EXPECT_FALSE(litBox(canvas, 0, 0, 200, 60, [](Rgba p) { return p.g > 200; }).empty());

    // More glyphs than 32 x 32 texels hold: the texture follows the grown atlas.
    text.setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ASSERT_TRUE(text.prepareDraw());
    GlyphAtlas* atlas = library->findAtlas(regular, 24);
    ASSERT_NE(atlas, nullptr);
    EXPECT_GT(atlas->side(), 32u);
    EXPECT_FALSE(atlas->isDirty());
    EXPECT_EQ(atlas->texture().width(), atlas->side());
    EXPECT_EQ(library->maxAtlasSide(), std::min<u32>(8192, library->maxAtlasSide()));
}
