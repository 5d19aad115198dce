#pragma once
// The glyph atlas of one font and pixel size: a square one-channel texture into which glyphs are
// packed first-fit, row by row, with one free texel between any two of them. Texts hold a
// reference on every slot they draw; unreferenced slots are reclaimed when room runs out. The
// packing works without GL; only texture() needs the renderer's context.

#include <list>
#include <map>
#include <utility>
#include <vector>

#include "util/types.h"

class Font;
class Texture;
struct Glyph;

struct AtlasSlot {
    // The glyph's rectangle in texels.
    i32 x = 0;
    i32 y = 0;
    i32 width = 0;
    i32 height = 0;
    // A copy of the glyph's coverage, drawn again when the atlas grows.
    std::vector<u8> coverage;
    u32 codePoint = 0;
    // Glyph quads of texts that use the slot.
    i32 refs = 0;

    void retain() { ++refs; }
    void release() { --refs; }
};

class GlyphAtlas {
public:
    // An empty atlas of 32 x 32 texels that may grow up to maxSide.
    GlyphAtlas(u16 size, u32 maxSide);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The slot of the code point, placing the font's glyph when it has none yet: when the atlas
    // is full, unreferenced slots are swept and then the side doubles, up to ten times and never
    // beyond the maximum side. None for code point 0 and for a glyph that finds no room.
    AtlasSlot* glyph(Font& font, u32 codePoint);

    // Finds the first free place at or below the search row and makes a slot there.
    AtlasSlot* place(const Glyph& glyph, u32 codePoint);
    // Draws the slot's coverage with a cleared frame of one texel around it.
    void blit(const AtlasSlot& slot);
    // Removes every slot nobody references.
    void sweepUnused();
    // Doubles the side and draws every slot again; false (nothing changes) when doubling would
    // pass the maximum side.
    bool grow();

    // The texture, with the pixels uploaded when they changed. Needs the live renderer.
    Texture& texture();
    // True when the pixels changed since the last upload.
    bool isDirty() const { return dirty_; }

    u16 size() const { return size_; }
    u32 side() const { return side_; }
    u32 maxSide() const { return maxSide_; }
    i32 searchRow() const { return searchRow_; }
    const std::vector<u8>& pixels() const { return pixels_; }
    std::size_t slotCount() const { return slots_.size(); }
    // The slot of a code point, without placing anything.
    AtlasSlot* find(u32 codePoint) const;

private:
    u16 size_;
    i32 searchRow_ = 0;
    bool dirty_ = true;
    u32 side_ = 32;
    u32 maxSide_;
    uniqptr<Texture> texture_;
    std::vector<u8> pixels_;
    // A list keeps slot addresses stable; texts point at them.
    std::list<AtlasSlot> slots_;
    std::map<u32, AtlasSlot*> index_;
    // Horizontal spans (left, right edge) of the slots in the rows a placement tries; kept to
    // save allocations. Touching counts as overlapping, which keeps a free texel between slots
    // so that filtering never bleeds one glyph into the next.
    std::vector<std::pair<i64, i64>> band_;
};
