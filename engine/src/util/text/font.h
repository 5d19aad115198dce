#pragma once
// A font of the program: an archive path read lazily into a FreeType face, up to three fallback
// fonts, and the cache of rasterised glyphs per pixel size. Main thread only.

#include <span>
#include <string_view>
#include <unordered_set>

#include "util/types.h"

class Font;
class FontLibrary;
class Text;
struct FontData;
struct Glyph;

enum class FontFallbackKind : u8 { General = 0, Arabic = 1, Hebrew = 2 };

struct FontFallback {
    Font* font = nullptr;
    // A FontFallbackKind value; any other is ignored.
    u32 kind = 0;
};

class Font {
public:
    // Unbound: serves no glyphs until init.
    Font();
    // Unloads, and leaves any text still bound without a font.
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Binds the font to the library with an archive path (a gzip stream when gzip is set). A
    // bound font is unloaded first. Nothing is read until the first layout.
    void init(FontLibrary& library, std::string_view path, bool gzip, bool monospace, std::string_view name);
    // Kind 0 sets the general fallback, 1 the Arabic and 2 the Hebrew one; later entries of a
    // kind win, other kinds are ignored.
    void setFallbacks(std::span<const FontFallback> fallbacks);

    // Reads the file and opens the face, once per binding: a failed load is not repeated, and the
    // font then has no face (its fallbacks serve every code point). Raises "Cannot find font {}",
    // "Cannot decompress font" or "FreeType error code {}".
    void ensureLoaded();

    // The glyph of the code point at the pixel size, rasterised once and kept until unload or
    // FontLibrary::invalidateAll. A code point the face lacks comes from the fallback for its
    // script, else the general fallback, else this face's missing-glyph box. Raises
    // "FreeType error code {}"; a glyph whose rendering failed stays cached as the empty glyph.
    const Glyph& glyph(u16 size, u32 codePoint);

    std::string_view name() const;
    bool isMonospace() const;
    FontLibrary* library() const { return library_; }
    // Loading was attempted since the last init.
    bool isLoadAttempted() const;
    bool hasFace() const;
    // Glyphs cached at every size (tests and diagnostics).
    std::size_t cachedGlyphCount() const;

    // Closes the face and drops everything read, its atlases included; bound texts let go of
    // their atlas slots and lay out again at their next use. The font is unbound afterwards.
    void unload();

    // The texts bound to the font now.
    const std::unordered_set<Text*>& texts() const { return texts_; }

private:
    friend class Text;
    friend class FontLibrary;

    const Glyph& lookupGlyph(u16 size, u32 codePoint, bool mayFallBack);
    Font* fallbackFor(u32 codePoint) const;
    // Forgets every rasterised glyph (the rendering flags changed).
    void dropGlyphCache();
    void releaseTextSlots();

    FontLibrary* library_ = nullptr;
    std::unordered_set<Text*> texts_;
    uniqptr<FontData> data_;
};
