#pragma once
// The settings and layout of one Text, and the layout pass that turns its UTF-8 string into
// positioned glyph records: decoding (upper-casing on request), right-to-left reordering, inline
// colour marks ("§#rrggbb;"), line breaking or cutting with an ellipsis, measuring, alignment and
// caret positions. The pass needs no GL; its vertex data waits in memory until the text is drawn.
//
// Lengths are pixels of the font's nominal pixel size; y grows downwards, 0 is the baseline of
// the first line.

#include <string>
#include <utility>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/render/vertex_array.h"
#include "util/text/text_align.h"
#include "util/types.h"

class Font;
struct AtlasSlot;
struct Glyph;

// Where the caret goes before one displayed code point, and the code point's width.
struct CharPosition {
    u32 x = 0;
    u32 advance = 0;
};

// One displayed code point, in display order.
struct GlyphRecord {
    // From the font's glyph cache; none for white space and line breaks.
    const Glyph* glyph = nullptr;
    // The top-left corner of the glyph's bitmap, or the pen position when there is no glyph.
    i32 x = 0;
    i32 y = 0;
    u32 codePoint = 0;
    u8 r = 255;
    u8 g = 255;
    u8 b = 255;
    // The record ends a line.
    bool lineBreak = false;
    // White space: it advances the pen and has no glyph.
    bool space = false;
};

struct TextLayout {
    // (first, last) record indices of each line; an empty line has first > last.
    std::vector<std::pair<u32, u32>> lines;
    u32 width = 0;
    i32 height = 0;
    i32 top = 2147483647;
    i32 bottom = -2147483647 - 1;
    // The baseline of the last line, which may hold no record (a text ending in a line feed).
    i32 lastBaseline = 0;
};

// The outcome of the layout steps before vertex building.
struct ArrangedText {
    std::vector<GlyphRecord> records;
    TextLayout layout;
    bool rtl = false;
};

class TextImpl {
public:
    TextImpl() = default;
    // Lets go of the atlas slots.
    ~TextImpl();
    TextImpl(const TextImpl&) = delete;
    TextImpl& operator=(const TextImpl&) = delete;

    // The whole pass when the layout is dirty: arrange, caret positions, vertex data, size.
    void layout(Font& font);

    // Steps of the pass, also used on their own by tests.
    ArrangedText arrange(Font& font) const;
    std::u32string decodeText() const;
    // One record per code point outside colour marks, with the marks' colours.
    std::vector<GlyphRecord> makeRecords(Font& font, const std::u32string& text) const;
    TextLayout breakLines(Font& font, std::vector<GlyphRecord>& records) const;
    // Cuts the records at the overflowing record and appends three dots and the last line.
    void appendEllipsis(Font& font, std::vector<GlyphRecord>& records, std::size_t overflowing, i32 y,
                        u32 lineStart, TextLayout& layout) const;
    void buildPositions(const ArrangedText& arranged);

    // Vertex data of the records from the atlas of the font at the text's size; the slots used
    // are retained and the previous ones released.
    void buildVertices(Font& font, const std::vector<GlyphRecord>& records, const TextLayout& layout);
    void releaseSlots();
    // Moves waiting vertex data into the GL buffers. Needs the renderer's context.
    void uploadVertices();

    Vec4f color{1, 1, 1, 1};
    float lineSpacing = 1.0f;
    VertexArray vertexArray;
    VertexBuffer positionBuffer;
    VertexBuffer texelBuffer;
    VertexBuffer colorBuffer;
    // One entry per glyph quad; each retained once.
    std::vector<AtlasSlot*> slots;
    u32 width = 0;
    i32 height = 0;
    u32 ptSize = 12;
    // No limit when all bits are set; compared unsigned, so -1 also means none.
    u32 breakWidth = 0xFFFFFFFF;
    std::string text;
    TextAlign align = TextAlign::Left;
    bool smooth = false;
    bool dirty = false;
    bool wantPositions = false;
    bool uppercase = false;
    bool ellipsis = false;
    bool rtl = false;
    std::vector<CharPosition> positions;

    // Vertex data built by the last layout and not yet in the GL buffers: two floats, two texel
    // integers and one packed colour per vertex, six vertices per glyph.
    std::vector<float> pendingPositions;
    std::vector<i32> pendingTexels;
    std::vector<u32> pendingColors;
    bool verticesPending = false;

    u16 glyphSize() const { return static_cast<u16>(ptSize & 0xFFFF); }
};

// Reorders each line of the text for display so that it reads right to left; left-to-right runs
// keep their inner order. A line without Arabic or Hebrew comes out unchanged.
void reorderRtl(std::u32string& text);

// The tab, which advances to the next tab stop.
inline constexpr u32 kTab = 0x09;

// ASCII white space: tab to carriage return, and the space.
inline bool isWhiteSpace(char32_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x20; }
