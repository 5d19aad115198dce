// The layout pass of a text: decode, reorder, records, lines, bounds, alignment, positions.

#include "util/text/text_impl.h"

#include <algorithm>

#include "util/text/font.h"
#include "util/text/glyph.h"
#include "util/text/glyph_atlas.h"
#include "util/text/script_ranges.h"

namespace {

void measure(const std::vector<GlyphRecord>& records, TextLayout& layout, u32 ptSize) {
    for (const GlyphRecord& record : records) {
        if (record.lineBreak) continue;
        if (record.glyph) {
            layout.top = std::min(layout.top, record.y);
            layout.bottom = std::max(layout.bottom, record.y + record.glyph->height);
            // A glyph reaching left of the origin widens nothing.
            layout.width = std::max(layout.width, static_cast<u32>(std::max(record.x + record.glyph->width, 0)));
        } else {
            layout.width = std::max(layout.width, static_cast<u32>(std::max(record.x, 0)));
        }
    }
    if (layout.top > layout.bottom) {
        // Several lines without a single glyph (line feeds, white space): as tall as lines of
        // the font's ascent and descent.
        layout.top = -static_cast<i32>(ptSize);
        layout.bottom = layout.lastBaseline + static_cast<i32>(static_cast<float>(ptSize) * 0.3f);
    }
    layout.height = layout.bottom - layout.top;
}

void alignLines(std::vector<GlyphRecord>& records, const TextLayout& layout, TextAlign align) {
    if (align != TextAlign::Center && align != TextAlign::Right) return;
    const i64 width = layout.width;
    for (const auto& [first, last] : layout.lines) {
        if (first > last || last >= records.size()) continue;
        const GlyphRecord& end = records[last];
        // A line ending in white space keeps its place.
        if (!end.glyph) continue;
        const i64 right = static_cast<i64>(end.x) + end.glyph->width;
        const i64 shift = align == TextAlign::Center ? width / 2 - right / 2 : width - right;
        for (u32 k = first; k <= last; ++k) records[k].x += static_cast<i32>(shift);
    }
}

}  // namespace

TextImpl::~TextImpl() {
    releaseSlots();
}

ArrangedText TextImpl::arrange(Font& font) const {
    ArrangedText out;
    std::u32string decoded = decodeText();
    font.ensureLoaded();
    out.rtl = std::any_of(decoded.begin(), decoded.end(), [](char32_t c) { return isRtlCodepoint(c); });
    if (out.rtl) reorderRtl(decoded);
    out.records = makeRecords(font, decoded);
    out.layout = breakLines(font, out.records);
    measure(out.records, out.layout, ptSize);
    const TextAlign effective = out.rtl && align == TextAlign::Left ? TextAlign::Right : align;
    alignLines(out.records, out.layout, effective);
    return out;
}

void TextImpl::layout(Font& font) {
    if (!dirty) return;
    // Cleared first: a pass that fails is not repeated until the next change.
    dirty = false;
    ArrangedText arranged = arrange(font);
    rtl = arranged.rtl;
    buildPositions(arranged);
    buildVertices(font, arranged.records, arranged.layout);
    width = arranged.layout.width;
    height = arranged.layout.height;
}

void TextImpl::buildPositions(const ArrangedText& arranged) {
    positions.clear();
    if (!wantPositions) return;
    const std::vector<GlyphRecord>& records = arranged.records;
    const std::size_t n = records.size();
    positions.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const GlyphRecord& record = arranged.rtl ? records[n - 1 - k] : records[k];
        CharPosition& position = positions[k];
        position.x = static_cast<u32>(std::max(record.x, 0));
        if (record.glyph) {
            position.advance = static_cast<u32>(std::max(record.glyph->width, 0));
        } else {
            position.advance = record.codePoint == kTab ? ptSize : ptSize / 3;
        }
    }
}

void TextImpl::releaseSlots() {
    for (AtlasSlot* slot : slots) slot->release();
    slots.clear();
}
