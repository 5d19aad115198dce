// Fonts from the archive, glyph rasterisation, fallbacks and the rendering flags.

#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "text_fonts.h"
#include "util/programdata/test_archive.h"
#include "util/text/glyph.h"
#include "util/text/glyph_atlas.h"
#include "util/text/text.h"

namespace {

using FontGlyphs = TextFonts;

std::string errorText(auto&& call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

bool hasGreyCoverage(const std::vector<u8>& coverage) {
    return std::any_of(coverage.begin(), coverage.end(), [](u8 c) { return c != 0 && c != 255; });
}

}  // namespace

TEST_F(FontGlyphs, LoadsLazilyAndRasterisesEachGlyphOnce) {
    EXPECT_FALSE(regular.isLoadAttempted());
    const Glyph& a = regular.glyph(24, 'A');
    EXPECT_TRUE(regular.hasFace());
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 10);
    EXPECT_EQ(a.coverage.size(), static_cast<std::size_t>(a.width * a.height));
    EXPECT_GT(a.top, 0) << "capitals stand on the baseline";
    EXPECT_TRUE(hasGreyCoverage(a.coverage)) << "antialiased by default";

    // The same code point at two sizes is two glyphs; switching sizes finds both again.
    const Glyph& small = regular.glyph(12, 'A');
    EXPECT_NE(&small, &a);
    EXPECT_LT(small.height, a.height);
    EXPECT_EQ(&regular.glyph(24, 'A'), &a);
    EXPECT_EQ(&regular.glyph(12, 'A'), &small);
    EXPECT_EQ(regular.cachedGlyphCount(), 2u);

    // Size 0 goes to FreeType unchanged, which renders it as size 1.
    const Glyph& zero = regular.glyph(0, 'A');
    const Glyph& one = regular.glyph(1, 'A');
    EXPECT_EQ(zero.width, one.width);
    EXPECT_EQ(zero.height, one.height);
}

TEST_F(FontGlyphs, MissingCodePointsComeFromTheFallbackForTheirScript) {
    struct Case {
        Font* font;
        u32 codePoint;
        Font* servedBy;
    } cases[] = {
        {&regular, 0x0628, &arabic},  // ARABIC LETTER BEH
        {&regular, 0x05D0, &hebrew},  // HEBREW LETTER ALEF
        {&regular, 0x4E2D, &cjk},     // CJK "middle"
        {&monospace, 0xFB50, &arabic},
        {&regular, 'x', &regular},
        // "fjalla" has no fallbacks: its own missing-glyph box.
        {&fjalla, 0x0628, &fjalla},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.font->name() << " U+" << std::hex << c.codePoint);
        const std::size_t before = c.servedBy->cachedGlyphCount();
        const Glyph& glyph = c.font->glyph(16, c.codePoint);
        EXPECT_GT(glyph.width, 0);
        EXPECT_EQ(c.servedBy->cachedGlyphCount(), before + 1);
        EXPECT_EQ(&c.servedBy->glyph(16, c.codePoint), &glyph);
    }
    EXPECT_EQ(arabic.cachedGlyphCount(), 2u);
}

TEST_F(FontGlyphs, MissingFileRaisesOnceThenTheFaceIsInvalid) {
    Font missing;
    missing.init(*library, "fonts/Missing.ttf.gz", true, false, "missing");
    EXPECT_EQ(errorText([&] { missing.glyph(12, 'a'); }), "Cannot find font fonts/Missing.ttf.gz");
    EXPECT_TRUE(missing.isLoadAttempted());
    // Not read again: FreeType's invalid face handle error.
    EXPECT_EQ(errorText([&] { missing.glyph(12, 'a'); }), "FreeType error code 35");

    // With fallbacks, a font whose file failed serves every code point from them.
    const FontFallback general{&regular, 0};
    missing.setFallbacks({&general, 1});
    EXPECT_EQ(&missing.glyph(12, 'a'), &regular.glyph(12, 'a'));
}

TEST_F(FontGlyphs, RequestedNamesMapThroughTheFontTable) {
    EXPECT_EQ(library->packedFontPath("fonts/NotoSans-Light.ttf.gz"), "fonts/NotoSans-Regular.ttf.gz");
    EXPECT_EQ(library->packedFontPath("fonts/NotoSans-Regular.ttf.gz"), "fonts/NotoSans-Regular.ttf.gz");
    EXPECT_EQ(library->packedFontPath("fonts/NoSuchFont.ttf.gz"), "fonts/NoSuchFont.ttf.gz");
}

TEST_F(FontGlyphs, AntialiasSwitchRerendersDrawnTextsHardEdged) {
    Text text(regular);
    text.setPtSize(20);
    text.setText("Wave");
    ASSERT_GT(text.width(), 0u);
    const Glyph& before = regular.glyph(20, 'W');
    ASSERT_TRUE(hasGreyCoverage(before.coverage));
    ASSERT_EQ(text.impl()->slots.size(), 4u);

    // The value it has already: nothing is dropped.
    library->setAntialias(true);
    EXPECT_EQ(&regular.glyph(20, 'W'), &before);
    EXPECT_EQ(library->atlasCount(), 1u);

    library->setAntialias(false);
    EXPECT_FALSE(library->antialias());
    // Laid out again at once, with slots of a new atlas holding hard-edged coverage.
    ASSERT_EQ(text.impl()->slots.size(), 4u);
    EXPECT_FALSE(text.impl()->dirty);
    for (const AtlasSlot* slot : text.impl()->slots) {
        EXPECT_EQ(slot->refs, 1);
        EXPECT_FALSE(hasGreyCoverage(slot->coverage)) << "U+" << slot->codePoint;
        EXPECT_TRUE(std::count(slot->coverage.begin(), slot->coverage.end(), 255) > 0);
    }
    EXPECT_FALSE(hasGreyCoverage(regular.glyph(20, 'W').coverage));

    library->setAutohint(true);
    EXPECT_TRUE(library->autohint());
    EXPECT_EQ(text.impl()->slots.size(), 4u);
}

TEST_F(FontGlyphs, UnloadLetsBoundTextsGoOfTheirSlots) {
    Text text(regular);
    text.setText("abc");
    ASSERT_EQ(text.impl()->slots.size(), 0u);
    text.layout();
    ASSERT_EQ(text.impl()->slots.size(), 3u);
    regular.unload();
    EXPECT_TRUE(text.impl()->slots.empty());
    EXPECT_EQ(library->findAtlas(regular, 12), nullptr);

    regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
    text.setText("abcd");
    text.layout();
    EXPECT_EQ(text.impl()->slots.size(), 4u);
}

TEST_F(FontGlyphs, DestroyingTheLibraryFirstUnloadsItsFonts) {
    Font font;
    font.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "early");
    Text text(font);
    text.setText("xy");
    text.layout();
    library.reset();
    EXPECT_EQ(font.library(), nullptr);
    EXPECT_TRUE(text.impl()->slots.empty());
    library = FontLibrary::create();
}

class FontArchive : public ArchiveFixture {};

TEST_F(FontArchive, CorruptGzipAndBadFontDataRaise) {
    add("fonts/broken.ttf.gz", test_archive::noise(300), programdata_pack::Storage::Stored);
    add("fonts/notafont.ttf", test_archive::bytesOf("this is not a font file at all"));
    open();
    uniqptr<FontLibrary> library = FontLibrary::create();
    Font broken;
    broken.init(*library, "fonts/broken.ttf.gz", true, false, "broken");
    EXPECT_EQ(errorText([&] { broken.ensureLoaded(); }), "Cannot decompress font");
    Font garbage;
    garbage.init(*library, "fonts/notafont.ttf", false, false, "garbage");
    EXPECT_TRUE(errorText([&] { garbage.ensureLoaded(); }).starts_with("FreeType error code "));
}
