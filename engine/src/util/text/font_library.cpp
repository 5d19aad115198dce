#include "util/text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "util/json/json.h"
#include "util/log.h"
#include "util/programdata/program_data.h"
#include "util/programdata/program_data_file.h"
#include "util/text/atlas_texture_limit.h"
#include "util/text/font.h"
#include "util/text/freetype_error.h"
#include "util/text/glyph_atlas.h"
#include "util/text/text.h"

namespace {

// An atlas of 8192 x 8192 one-byte texels takes 64 MiB: enough for thousands of CJK glyphs at
// large sizes, and within every GL 3.3 driver's limit worth running on.
constexpr u32 kAtlasSideCap = 8192;

}  // namespace

uniqptr<FontLibrary> FontLibrary::create() {
    FT_Library freetype = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&freetype)) throwFreeTypeError(error);
    return uniqptr<FontLibrary>(new FontLibrary(freetype));
}

FontLibrary::FontLibrary(FT_LibraryRec_* freetype) : freetype_(freetype) {}

FontLibrary::~FontLibrary() {
    // Faces belong to the FreeType library: fonts still bound must close theirs first.
    while (!fonts_.empty()) (*fonts_.begin())->unload();
    atlases_.clear();
    FT_Done_FreeType(freetype_);
}

void FontLibrary::setAntialias(bool on) {
    if (antialias_ == on) return;
    antialias_ = on;
    invalidateAll();
}

void FontLibrary::setAutohint(bool on) {
    if (autohint_ == on) return;
    autohint_ = on;
    invalidateAll();
}

void FontLibrary::invalidateAll() {
    std::vector<Text*> drawn;
    for (auto& [font, sizes] : atlases_) {
        for (Text* text : font->texts()) {
            text->releaseSlots();
            drawn.push_back(text);
        }
    }
    // Every bound font forgets its glyphs, also those that have no atlas: a fallback font lends
    // glyphs to the atlases of other fonts and must re-rasterise them with the new flags too.
    for (Font* font : fonts_) font->dropGlyphCache();
    atlases_.clear();
    for (Text* text : drawn) text->relayoutNow();
}

GlyphAtlas& FontLibrary::atlas(Font& font, u16 size) {
    auto& sizes = atlases_[&font];
    if (auto found = sizes.find(size); found != sizes.end()) return *found->second;
    sweepAtlases();
    auto& atlas = sizes[size];
    atlas = std::make_unique<GlyphAtlas>(size, maxAtlasSide());
    return *atlas;
}

GlyphAtlas* FontLibrary::findAtlas(const Font& font, u16 size) const {
    auto sizes = atlases_.find(&font);
    if (sizes == atlases_.end()) return nullptr;
    auto found = sizes->second.find(size);
    return found == sizes->second.end() ? nullptr : found->second.get();
}

void FontLibrary::sweepAtlases() {
    for (auto& [font, sizes] : atlases_) {
        std::erase_if(sizes, [](auto& entry) {
            entry.second->sweepUnused();
            return entry.second->slotCount() == 0;
        });
    }
}

std::size_t FontLibrary::atlasCount() const {
    std::size_t count = 0;
    for (const auto& [font, sizes] : atlases_) count += sizes.size();
    return count;
}

u32 FontLibrary::maxAtlasSide() const {
    if (maxAtlasSideOverride_) return maxAtlasSideOverride_;
    const u32 glLimit = glMaxTextureSide();
    return glLimit ? std::min(glLimit, kAtlasSideCap) : kAtlasSideCap;
}

void FontLibrary::unbindFont(Font& font) {
    atlases_.erase(&font);
    fonts_.erase(&font);
}

std::string FontLibrary::packedFontPath(std::string_view requested) {
    if (ProgramData::lookup(requested)) return std::string(requested);
    if (!fontTable_) {
        fontTable_.emplace();
        ProgramDataFile file;
        uniqdata<unsigned char> bytes = programDataReadFile(file, "fonts/font_table.json");
        if (!bytes.empty()) {
            ojson::ValuePtr table =
                ojson::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            if (ojson::Object* object = table ? table->asObject() : nullptr) {
                object->forEach([this](std::string_view key, ojson::Value& value) {
                    if (const ojson::String* packed = value.asString()) fontTable_->emplace(key, packed->payload());
                });
            } else {
                log::write(log::Error, "Font table fonts/font_table.json is not a JSON object");
            }
        }
    }
    auto found = fontTable_->find(requested);
    return found == fontTable_->end() ? std::string(requested) : found->second;
}
