// Packing glyphs into atlases: placement, growth and its limit, sweeps, and the atlases of a
// library.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_fonts.h"
#include "util/text/glyph.h"
#include "util/text/glyph_atlas.h"
#include "util/text/text.h"

namespace {

Glyph block(i32 width, i32 height, u8 value = 200) {
    Glyph glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.coverage.assign(static_cast<std::size_t>(width * height), value);
    return glyph;
}

u8 texel(const GlyphAtlas& atlas, i32 x, i32 y) {
    return atlas.pixels()[static_cast<std::size_t>(y) * atlas.side() + static_cast<std::size_t>(x)];
}

// Every texel of the slot holds its coverage, and the texel frame around it is clear.
void expectDrawn(const GlyphAtlas& atlas, const AtlasSlot& slot) {
    for (i32 i = 0; i < slot.height; ++i)
        for (i32 j = 0; j < slot.width; ++j)
            ASSERT_EQ(texel(atlas, slot.x + j, slot.y + i), slot.coverage[static_cast<std::size_t>(i * slot.width + j)]);
    if (slot.x + slot.width < static_cast<i32>(atlas.side())) {
        for (i32 i = 0; i < slot.height; ++i) ASSERT_EQ(texel(atlas, slot.x + slot.width, slot.y + i), 0);
    }
}

using AtlasPacking = TextFonts;

}  // namespace

TEST(AtlasPlacement, SlotsKeepOneTexelApartAndRowsFillFirst) {
    GlyphAtlas atlas(12, 8192);
    EXPECT_EQ(atlas.side(), 32u);
    const Glyph glyph = block(7, 9);
    AtlasSlot* first = atlas.place(glyph, 'a');
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 0);
    AtlasSlot* second = atlas.place(glyph, 'b');
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, 8);
    EXPECT_EQ(second->y, 0);
    AtlasSlot* third = atlas.place(glyph, 'c');
    EXPECT_EQ(third->x, 16);
    AtlasSlot* fourth = atlas.place(glyph, 'd');
    EXPECT_EQ(fourth->x, 24) << "column 31, the last one, stays free";
    EXPECT_EQ(fourth->y, 0);
    AtlasSlot* fifth = atlas.place(glyph, 'e');
    EXPECT_EQ(fifth->x, 0);
    EXPECT_EQ(fifth->y, 10);
    EXPECT_EQ(atlas.searchRow(), 10) << "rows without room are not tried again";
    EXPECT_EQ(atlas.find('c'), third);
    for (const AtlasSlot* slot : {first, second, third, fourth, fifth}) expectDrawn(atlas, *slot);
    EXPECT_TRUE(atlas.isDirty());

    // The last row and column stay free.
    GlyphAtlas tight(12, 8192);
    EXPECT_EQ(tight.place(block(31, 31), 'x')->x, 0);
    GlyphAtlas tooWide(12, 8192);
    EXPECT_EQ(tooWide.place(block(32, 4), 'x'), nullptr) << "a glyph as wide as the atlas needs growth";
    ASSERT_TRUE(tooWide.grow());
    EXPECT_NE(tooWide.place(block(32, 4), 'x'), nullptr);
}

TEST(AtlasPlacement, GrowthKeepsSlotsAndRedrawsThem) {
    GlyphAtlas atlas(12, 8192);
    AtlasSlot* a = atlas.place(block(10, 10, 11), 'a');
    AtlasSlot* b = atlas.place(block(10, 10, 22), 'b');
    ASSERT_TRUE(a && b);
    const i32 bx = b->x, by = b->y;
    ASSERT_TRUE(atlas.grow());
    EXPECT_EQ(atlas.side(), 64u);
    EXPECT_EQ(atlas.pixels().size(), 64u * 64u);
    EXPECT_EQ(b->x, bx);
    EXPECT_EQ(b->y, by);
    expectDrawn(atlas, *a);
    expectDrawn(atlas, *b);
    EXPECT_EQ(atlas.searchRow(), 0);
}

// The placement rule written out plainly: rows from the search row down; in each row start at
// x = 0 and move right past the first slot (in placement order) that the glyph would touch.
struct ReferencePacker {
    struct Rect {
        i64 x, y, w, h;
    };
    i64 side = 32;
    i64 searchRow = 0;
    std::vector<Rect> rects;

    std::optional<Rect> place(i64 w, i64 h) {
        for (i64 y = searchRow;; ++y) {
            if (y + h >= side) return std::nullopt;
            if (w < side) {
                i64 x = 0;
                for (;;) {
                    auto touching = std::find_if(rects.begin(), rects.end(), [&](const Rect& r) {
                        return x + w >= r.x && r.x + r.w >= x && y + h >= r.y && r.y + r.h >= y;
                    });
                    if (touching == rects.end()) return rects.emplace_back(Rect{x, y, w, h});
                    x = touching->x + touching->w + 1;
                    if (x + w >= side) break;
                }
            }
            searchRow = y + 1;
        }
    }
};

TEST(AtlasPlacement, PlacesExactlyWhereTheFirstFitRuleSays) {
    GlyphAtlas atlas(12, 8192);
    ReferencePacker reference;
    u32 seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<i32>((seed >> 16) % static_cast<u32>(range));
    };
    for (u32 i = 1; i <= 400; ++i) {
        const Glyph glyph = block(1 + next(18), 1 + next(24));
        AtlasSlot* slot = atlas.place(glyph, i);
        std::optional<ReferencePacker::Rect> expected = reference.place(glyph.width, glyph.height);
        while (!slot) {
            ASSERT_FALSE(expected);
            ASSERT_TRUE(atlas.grow());
            reference.side *= 2;
            reference.searchRow = 0;
            slot = atlas.place(glyph, i);
            expected = reference.place(glyph.width, glyph.height);
        }
        ASSERT_TRUE(expected) << i;
        ASSERT_EQ(slot->x, expected->x) << i;
        ASSERT_EQ(slot->y, expected->y) << i;
        ASSERT_LT(slot->x + slot->width, static_cast<i32>(atlas.side()));
        ASSERT_LT(slot->y + slot->height, static_cast<i32>(atlas.side()));
    }
    EXPECT_EQ(atlas.slotCount(), 400u);
}

TEST(AtlasPlacement, GrowthStopsAtTheMaximumSide) {
    GlyphAtlas atlas(12, 64);
    ASSERT_TRUE(atlas.grow());
    EXPECT_FALSE(atlas.grow());
    EXPECT_EQ(atlas.side(), 64u);
    EXPECT_EQ(atlas.pixels().size(), 64u * 64u);
}

TEST_F(AtlasPacking, TallGlyphGrowsAFreshAtlasOnce) {
    GlyphAtlas atlas(60, 8192);
    const Glyph& h = regular.glyph(60, 'H');
    ASSERT_GT(h.height, 32);
    ASSERT_LT(h.height, 63);
    AtlasSlot* slot = atlas.glyph(regular, 'H');
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(atlas.side(), 64u);
    EXPECT_EQ(slot->x, 0);
    EXPECT_EQ(slot->y, 0);
    EXPECT_EQ(slot->width, h.width);
    expectDrawn(atlas, *slot);
    EXPECT_EQ(atlas.glyph(regular, 0), nullptr) << "code point 0 has no slot";
}

TEST_F(AtlasPacking, UnreferencedSlotsStayFindableUntilASweep) {
    GlyphAtlas atlas(12, 8192);
    AtlasSlot* a = atlas.glyph(regular, 'A');
    ASSERT_NE(a, nullptr);
    a->retain();
    AtlasSlot* b = atlas.glyph(regular, 'B');
    const std::size_t rasterised = regular.cachedGlyphCount();
    a->release();
    EXPECT_EQ(atlas.glyph(regular, 'A'), a) << "found again through the index";
    EXPECT_EQ(regular.cachedGlyphCount(), rasterised);
    b->retain();
    atlas.sweepUnused();
    EXPECT_EQ(atlas.find('A'), nullptr);
    EXPECT_EQ(atlas.find('B'), b);
    EXPECT_EQ(atlas.slotCount(), 1u);
}

TEST_F(AtlasPacking, FullAtlasReclaimsUnreferencedSlotsBeforeGrowing) {
    GlyphAtlas atlas(20, 8192);
    AtlasSlot* kept = atlas.glyph(regular, '@');
    kept->retain();
    std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char32_t c : letters) ASSERT_NE(atlas.glyph(regular, static_cast<u32>(c)), nullptr);
    const u32 grown = atlas.side();
    EXPECT_GT(grown, 32u);
    // More glyphs than the atlas holds, none of them referenced: room is reclaimed rather than
    // growing further.
    std::u32string more = U"abcdefghijklmnopqrstuvwxyz0123456789";
    for (char32_t c = 0xC0; c <= 0xFF; ++c) more.push_back(c);
    for (char32_t c : more) ASSERT_NE(atlas.glyph(regular, static_cast<u32>(c)), nullptr);
    EXPECT_EQ(atlas.side(), grown);
    EXPECT_LT(atlas.slotCount(), 1 + letters.size() + more.size());
    EXPECT_EQ(atlas.find('A'), nullptr) << "reclaimed";
    EXPECT_EQ(atlas.find('@'), kept) << "referenced slots stay";
    expectDrawn(atlas, *kept);
}

TEST_F(AtlasPacking, GlyphsBeyondTheLimitAreLeftOutOfTheText) {
    library->setMaxAtlasSide(128);
    // Many large CJK glyphs: more than a 128-texel atlas holds.
    std::u32string ideographs;
    for (char32_t c = 0x4E00; c < 0x4E00 + 64; ++c) ideographs.push_back(c);
    std::string utf8;
    for (char32_t c : ideographs) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    Text text(regular);
    text.setPtSize(40);
    text.setText(utf8);
    EXPECT_GT(text.width(), 0u);
    GlyphAtlas* atlas = library->findAtlas(regular, 40);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->side(), 128u);
    EXPECT_GT(text.impl()->slots.size(), 0u);
    EXPECT_LT(text.impl()->slots.size(), ideographs.size());
    for (const AtlasSlot* slot : text.impl()->slots) {
        EXPECT_LE(slot->x + slot->width, 127);
        EXPECT_LE(slot->y + slot->height, 127);
    }
}

TEST_F(AtlasPacking, NewAtlasSweepsAwayEmptyOnes) {
    // A referenced slot keeps its atlas alive.
    Text kept(regular);
    kept.setPtSize(14);
    kept.setText("k");
    kept.layout();
    ASSERT_NE(library->findAtlas(regular, 14), nullptr);

    GlyphAtlas& twelve = library->atlas(regular, 12);
    ASSERT_NE(twelve.glyph(regular, 'a'), nullptr);
    EXPECT_EQ(&library->atlas(regular, 12), &twelve) << "the same pair gives the same atlas";
    EXPECT_EQ(library->atlasCount(), 2u);

    library->atlas(monospace, 16);
    EXPECT_EQ(library->findAtlas(regular, 12), nullptr) << "its only slot was unreferenced";
    EXPECT_NE(library->findAtlas(regular, 14), nullptr);
    EXPECT_EQ(library->atlasCount(), 2u);

    kept.release();
    library->sweepAtlases();
    EXPECT_EQ(library->findAtlas(regular, 14), nullptr);
}
