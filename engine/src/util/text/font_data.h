#pragma once
// The state of a Font behind its pointer: the file bytes, the FreeType face that reads them and
// the glyph cache. Included by util/text's sources only.

#include <string>
#include <unordered_map>

#include "util/text/glyph.h"
#include "util/types.h"
#include "util/uniqdata.h"

class Font;
class FontLibrary;
struct FT_FaceRec_;

using GlyphsByCodePoint = std::unordered_map<u32, Glyph>;

struct FontData {
    FontData() = default;
    ~FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    // The face reads from these bytes for its whole life.
    uniqdata<unsigned char> bytes;
    bool loaded = false;
    bool gzip = false;
    bool monospace = false;
    std::string path;
    std::string name;
    FontLibrary* library = nullptr;
    Font* generalFallback = nullptr;
    Font* arabicFallback = nullptr;
    Font* hebrewFallback = nullptr;
    FT_FaceRec_* face = nullptr;

    // Glyphs by pixel size; the maps are node-based, so glyph references stay valid.
    std::unordered_map<u16, GlyphsByCodePoint> glyphCache;
    // The last size looked up and its map (none when memoGlyphs is null).
    u16 memoSize = 0xFFFF;
    GlyphsByCodePoint* memoGlyphs = nullptr;

    GlyphsByCodePoint& glyphsAt(u16 size);
    void clearGlyphCache();
};
