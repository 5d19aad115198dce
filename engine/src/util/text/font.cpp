#include "util/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>

#include "util/error.h"
#include "util/programdata/compression.h"
#include "util/programdata/program_data.h"
#include "util/programdata/program_data_file.h"
#include "util/text/font_data.h"
#include "util/text/font_library.h"
#include "util/text/freetype_error.h"
#include "util/text/glyph.h"
#include "util/text/script_ranges.h"
#include "util/text/text.h"

namespace {

// What a font without data hands out.
const Glyph& emptyGlyph() {
    static const Glyph glyph;
    return glyph;
}

FT_Int32 loadFlags(const FontLibrary& library) {
    FT_Int32 flags = FT_LOAD_RENDER | (library.autohint() ? FT_LOAD_FORCE_AUTOHINT : FT_LOAD_NO_HINTING);
    if (!library.antialias()) flags |= FT_LOAD_TARGET_MONO;
    return flags;
}

// The gzip trailer's length field (the expanded size modulo 2^32), so that the font is expanded
// into one allocation; 0 when there is no trailer.
u32 gzipExpandedSize(const uniqdata<unsigned char>& stream) {
    if (stream.size() < 18) return 0;
    const unsigned char* tail = stream.data() + stream.size() - 4;
    return static_cast<u32>(tail[0]) | static_cast<u32>(tail[1]) << 8 | static_cast<u32>(tail[2]) << 16 |
           static_cast<u32>(tail[3]) << 24;
}

// Copies the rendered bitmap of the face's glyph slot into the glyph.
void copyBitmap(const FT_GlyphSlot slot, Glyph& glyph) {
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<i32>(bitmap.width);
    glyph.height = static_cast<i32>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
    if (glyph.coverage.empty() || !bitmap.buffer) return;

    const int pitch = bitmap.pitch;
    const std::size_t stride = static_cast<std::size_t>(pitch < 0 ? -pitch : pitch);
    for (i32 r = 0; r < glyph.height; ++r) {
        // A negative pitch stores the bottom row first.
        const std::size_t row = pitch < 0 ? static_cast<std::size_t>(glyph.height - 1 - r) : static_cast<std::size_t>(r);
        const unsigned char* source = bitmap.buffer + row * stride;
        u8* target = glyph.coverage.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(glyph.width);
        switch (bitmap.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                for (i32 j = 0; j < glyph.width; ++j) target[j] = (source[j / 8] >> (7 - j % 8)) & 1 ? 255 : 0;
                break;
            case FT_PIXEL_MODE_BGRA:
                // Colour bitmaps (emoji): their alpha is the coverage.
                for (i32 j = 0; j < glyph.width; ++j) target[j] = source[j * 4 + 3];
                break;
            default: std::memcpy(target, source, static_cast<std::size_t>(glyph.width)); break;
        }
    }
}

}  // namespace

FontData::~FontData() {
    if (face) FT_Done_Face(face);
}

GlyphsByCodePoint& FontData::glyphsAt(u16 size) {
    if (memoGlyphs && memoSize == size) return *memoGlyphs;
    memoGlyphs = &glyphCache[size];
    memoSize = size;
    return *memoGlyphs;
}

void FontData::clearGlyphCache() {
    glyphCache.clear();
    memoGlyphs = nullptr;
    memoSize = 0xFFFF;
}

Font::Font() : data_(std::make_unique<FontData>()) {}

Font::~Font() {
    unload();
    // The program's font table outlives its texts; should a text still be bound, it ends up
    // without a font rather than with a dangling one.
    for (Text* text : std::unordered_set<Text*>(texts_)) text->detachFromFont();
}

void Font::init(FontLibrary& library, std::string_view path, bool gzip, bool monospace, std::string_view name) {
    if (library_) {
        unload();
    }
    if (!data_) data_ = std::make_unique<FontData>();
    library_ = &library;
    library.bindFont(*this);
    data_->library = &library;
    data_->path = std::string(path);
    data_->gzip = gzip;
    data_->monospace = monospace;
    data_->name = std::string(name);
    data_->loaded = false;
}

void Font::setFallbacks(std::span<const FontFallback> fallbacks) {
    if (!data_) return;
    for (const FontFallback& fallback : fallbacks) {
        switch (fallback.kind) {
            case static_cast<u32>(FontFallbackKind::General): data_->generalFallback = fallback.font; break;
            case static_cast<u32>(FontFallbackKind::Arabic): data_->arabicFallback = fallback.font; break;
            case static_cast<u32>(FontFallbackKind::Hebrew): data_->hebrewFallback = fallback.font; break;
            default: break;
        }
    }
}

void Font::ensureLoaded() {
    if (!data_ || !library_ || data_->loaded) return;
    FontData& data = *data_;
    data.loaded = true;

    const std::string entry = library_->packedFontPath(data.path);
    ProgramDataFile file;
    uniqdata<unsigned char> content = programDataReadFile(file, entry);
    if (content.empty()) {
        // A missing entry, or an empty one that no face could be opened from.
        if (!ProgramData::lookup(entry)) throwErrorText("Cannot find font {}", data.path);
    }
    if (data.gzip) {
        if (!inflateBuffer(content.data(), static_cast<u32>(content.size()), data.bytes, true,
                           gzipExpandedSize(content))) {
            throwRuntimeError("Cannot decompress font");
        }
    } else {
        data.bytes = std::move(content);
    }

    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(library_->freetype(), data.bytes.data(),
                                              static_cast<FT_Long>(data.bytes.size()), 0, &face);
    if (error) throwFreeTypeError(error);
    data.face = face;
}

Font* Font::fallbackFor(u32 codePoint) const {
    if (data_->arabicFallback && isArabicCodepoint(codePoint)) return data_->arabicFallback;
    if (data_->hebrewFallback && isHebrewCodepoint(codePoint)) return data_->hebrewFallback;
    return data_->generalFallback;
}

const Glyph& Font::glyph(u16 size, u32 codePoint) {
    return lookupGlyph(size, codePoint, true);
}

const Glyph& Font::lookupGlyph(u16 size, u32 codePoint, bool mayFallBack) {
    if (!data_ || !library_) return emptyGlyph();
    ensureLoaded();
    FontData& data = *data_;

    // A cached glyph means this face answered for the code point before.
    GlyphsByCodePoint& glyphs = data.glyphsAt(size);
    if (auto found = glyphs.find(codePoint); found != glyphs.end()) return found->second;

    if (mayFallBack && (!data.face || FT_Get_Char_Index(data.face, codePoint) == 0)) {
        Font* fallback = fallbackFor(codePoint);
        // One step only: a fallback never hands the code point on again, so a misconfigured
        // cycle of fallbacks cannot recurse.
        if (fallback && fallback != this) return fallback->lookupGlyph(size, codePoint, false);
    }

    // FreeType rejects a missing face here with its invalid-face error.
    if (const FT_Error error = FT_Set_Pixel_Sizes(data.face, 0, size)) throwFreeTypeError(error);

    // Stored before rendering, so that a glyph that fails to render is not tried again.
    Glyph& glyph = glyphs[codePoint];
    if (const FT_Error error = FT_Load_Char(data.face, codePoint, loadFlags(*library_))) throwFreeTypeError(error);
    copyBitmap(data.face->glyph, glyph);
    return glyph;
}

std::string_view Font::name() const {
    return data_ ? std::string_view(data_->name) : std::string_view();
}

bool Font::isMonospace() const {
    return data_ && data_->monospace;
}

bool Font::isLoadAttempted() const {
    return data_ && data_->loaded;
}

bool Font::hasFace() const {
    return data_ && data_->face;
}

std::size_t Font::cachedGlyphCount() const {
    if (!data_) return 0;
    std::size_t count = 0;
    for (const auto& [size, glyphs] : data_->glyphCache) count += glyphs.size();
    return count;
}

void Font::dropGlyphCache() {
    if (data_) data_->clearGlyphCache();
}

void Font::releaseTextSlots() {
    for (Text* text : texts_) text->releaseSlotsAndInvalidate();
}

void Font::unload() {
    if (library_) {
        // Texts hold slots of the atlases that go now.
        releaseTextSlots();
        library_->unbindFont(*this);
        library_ = nullptr;
    }
    data_.reset();
}
