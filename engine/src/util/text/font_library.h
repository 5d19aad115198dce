#pragma once
// The process-wide font library: the FreeType handle, the rendering flags every font rasterises
// with, and the glyph atlases of every font and pixel size. Main thread only.
//
// Fonts bind themselves to the library with Font::init. The library outlives them in normal use;
// should it go first it unloads every font still bound, so nothing is left pointing into freed
// FreeType state.

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

#include "util/optional.h"
#include "util/types.h"

class Font;
class GlyphAtlas;

// FreeType's library record, named here so that no FreeType header leaks out of util/text.
struct FT_LibraryRec_;

class FontLibrary {
public:
    // Initialises FreeType. Raises "FreeType error code {}" when it cannot.
    static uniqptr<FontLibrary> create();
    // Unloads the fonts still bound, destroys every atlas and closes FreeType.
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Store the flag; a change re-rasterises everything (invalidateAll), the same value does nothing.
    void setAntialias(bool on);
    void setAutohint(bool on);
    bool antialias() const { return antialias_; }
    bool autohint() const { return autohint_; }

    // Drops every rasterised glyph and every atlas, then lays out again at once every text that
    // was drawn, so that it shows glyphs made with the current flags.
    void invalidateAll();

    // The atlas of the font at the pixel size. Creating one first sweeps every atlas: unreferenced
    // slots go, and atlases left empty are destroyed.
    GlyphAtlas& atlas(Font& font, u16 size);
    // The atlas when it exists.
    GlyphAtlas* findAtlas(const Font& font, u16 size) const;
    // Reclaims unreferenced slots everywhere and destroys atlases left without slots.
    void sweepAtlases();
    std::size_t atlasCount() const;

    // The largest side an atlas may grow to: the GL texture limit when a renderer exists (at most
    // 8192 texels, so that an atlas never takes more than 64 MiB), else 8192. Tests set it.
    u32 maxAtlasSide() const;
    void setMaxAtlasSide(u32 side) { maxAtlasSideOverride_ = side; }

    // The archive entry that holds a requested font file: the entry itself when the archive has
    // it, else the entry that "fonts/font_table.json" maps it to, else the requested name.
    std::string packedFontPath(std::string_view requested);

    FT_LibraryRec_* freetype() const { return freetype_; }

private:
    friend class Font;

    explicit FontLibrary(FT_LibraryRec_* freetype);

    void bindFont(Font& font) { fonts_.insert(&font); }
    void unbindFont(Font& font);

    FT_LibraryRec_* freetype_;
    // Ordered by font identity, then by pixel size.
    std::map<const Font*, std::map<u16, uniqptr<GlyphAtlas>>> atlases_;
    std::unordered_set<Font*> fonts_;
    bool antialias_ = true;
    bool autohint_ = false;
    u32 maxAtlasSideOverride_ = 0;
    Optional<std::map<std::string, std::string, std::less<>>> fontTable_;
};
