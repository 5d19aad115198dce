// Placing the glyph records on lines: pen advance, breaking at white space or inside an
// over-long word, and the ellipsis cut.

#include <algorithm>
#include <cmath>

#include "util/text/font.h"
#include "util/text/glyph.h"
#include "util/text/text_impl.h"

namespace {

constexpr u32 kDot = 0x2E;

}  // namespace

TextLayout TextImpl::breakLines(Font& font, std::vector<GlyphRecord>& records) const {
    TextLayout layout;
    const bool mono = font.isMonospace();
    const i32 pt = static_cast<i32>(ptSize);
    // A pen left of the origin (a leading glyph with a negative bearing) never overflows.
    auto fits = [this](i32 x) { return static_cast<u32>(std::max(x, 0)) <= breakWidth; };

    i32 x = 0;
    i32 y = 0;
    std::size_t i = 0;
    u32 lineStart = 0;
    std::size_t lastSpace = 0;
    u32 count = 0;
    bool cut = false;
    while (i < records.size()) {
        GlyphRecord& record = records[i];
        record.x = x;
        record.y = y;
        bool overflow = false;
        if (record.lineBreak) {
            y = static_cast<i32>(static_cast<float>(y) + static_cast<float>(ptSize) * lineSpacing);
            x = 0;
            layout.lines.emplace_back(lineStart, static_cast<u32>(i > 0 ? i - 1 : 0));
            lineStart = static_cast<u32>(i + 1);
            count = 0;
        } else if (record.space) {
            if (fits(x)) {
                x += mono ? pt / 2 : (record.codePoint == kTab ? pt : pt / 3);
                lastSpace = i;
            } else {
                overflow = true;
            }
        } else {
            const Glyph& glyph = *record.glyph;
            record.x = x + glyph.left;
            record.y = y - glyph.top;
            x += mono ? pt / 2 : glyph.left + glyph.width;
            overflow = !fits(x);
        }

        if (overflow) {
            if (ellipsis) {
                appendEllipsis(font, records, i, y, lineStart, layout);
                cut = true;
                break;
            }
            if (count > 1) {
                // Break at the last white space of the line, laying out again from there.
                const std::size_t lowest = std::max<std::size_t>(lastSpace, lineStart);
                bool brokeAtSpace = false;
                for (std::size_t j = i; j-- > lowest;) {
                    if (records[j].space) {
                        records[j].lineBreak = true;
                        records[j].space = false;
                        i = j;
                        count = 0;
                        brokeAtSpace = true;
                        break;
                    }
                }
                if (brokeAtSpace) continue;
                // A word wider than the line: cut it before the overflowing record.
                GlyphRecord lineBreak = records[i];
                lineBreak.codePoint = 0;
                lineBreak.lineBreak = true;
                lineBreak.space = false;
                records.insert(records.begin() + static_cast<std::ptrdiff_t>(i), lineBreak);
                count = 0;
                continue;
            }
        }
        ++count;
        ++i;
    }

    layout.lastBaseline = y;
    if (!cut && !records.empty()) {
        const GlyphRecord& last = records.back();
        if (!last.lineBreak && !last.space) layout.lines.emplace_back(lineStart, static_cast<u32>(records.size() - 1));
    }
    if (lineStart == 0) {
        // A single line is at least as tall as the font's ascent and descent.
        layout.top = -pt;
        layout.bottom = static_cast<i32>(static_cast<float>(ptSize) * 0.3f);
    }
    return layout;
}

void TextImpl::appendEllipsis(Font& font, std::vector<GlyphRecord>& records, std::size_t overflowing, i32 y,
                              u32 lineStart, TextLayout& layout) const {
    const std::size_t keep = std::max<std::size_t>(overflowing >= 2 ? overflowing - 2 : 0, 1);
    records.resize(std::min(keep, records.size()));
    const GlyphRecord& kept = records.back();
    i32 x = kept.x + (kept.glyph ? kept.glyph->width : 0);
    const GlyphRecord colorSource = kept;
    const Glyph& dot = font.glyph(glyphSize(), kDot);
    for (int n = 0; n < 3; ++n) {
        GlyphRecord& record = records.emplace_back();
        record.glyph = &dot;
        record.codePoint = kDot;
        record.r = colorSource.r, record.g = colorSource.g, record.b = colorSource.b;
        record.x = x + dot.left;
        record.y = y - dot.top;
        x += dot.left + dot.width;
    }
    layout.lines.emplace_back(lineStart, static_cast<u32>(records.size() - 1));
}
