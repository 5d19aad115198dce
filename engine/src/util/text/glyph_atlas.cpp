#include "util/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/text/font.h"
#include "util/text/glyph.h"

namespace {

constexpr u32 kInitialSide = 32;
constexpr int kPlacementAttempts = 10;

}  // namespace

GlyphAtlas::GlyphAtlas(u16 size, u32 maxSide)
    : size_(size), side_(kInitialSide), maxSide_(std::max(maxSide, kInitialSide)),
      pixels_(static_cast<std::size_t>(kInitialSide) * kInitialSide, 0) {}

GlyphAtlas::~GlyphAtlas() = default;

AtlasSlot* GlyphAtlas::find(u32 codePoint) const {
    auto found = index_.find(codePoint);
    return found == index_.end() ? nullptr : found->second;
}

AtlasSlot* GlyphAtlas::glyph(Font& font, u32 codePoint) {
    if (codePoint == 0) return nullptr;
    if (AtlasSlot* slot = find(codePoint)) return slot;
    const Glyph& glyph = font.glyph(size_, codePoint);
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        if (AtlasSlot* slot = place(glyph, codePoint)) return slot;
        sweepUnused();
        searchRow_ = 0;
        if (AtlasSlot* slot = place(glyph, codePoint)) return slot;
        if (!grow()) return nullptr;
    }
    return nullptr;
}

AtlasSlot* GlyphAtlas::place(const Glyph& glyph, u32 codePoint) {
    const i64 width = glyph.width;
    const i64 height = glyph.height;
    const i64 side = side_;
    for (i64 y = searchRow_;; ++y) {
        if (y + height >= side) return nullptr;
        if (width < side) {
            // First fit: the leftmost x whose span keeps clear of every slot in the row band.
            // Moving past a blocking slot never skips a free place (every x up to its right edge
            // overlaps it), so one sweep over the band's slots in order of x finds it.
            band_.clear();
            for (const AtlasSlot& slot : slots_) {
                if (y + height >= slot.y && slot.y + slot.height >= y) band_.push_back({slot.x, slot.x + slot.width});
            }
            std::sort(band_.begin(), band_.end());
            i64 x = 0;
            for (const auto& [left, right] : band_) {
                if (left > x + width) break;
                if (right >= x) x = right + 1;
                if (x + width >= side) break;
            }
            if (x + width < side) {
                AtlasSlot& slot = slots_.emplace_back();
                slot.x = static_cast<i32>(x);
                slot.y = static_cast<i32>(y);
                slot.width = glyph.width;
                slot.height = glyph.height;
                slot.coverage = glyph.coverage;
                slot.codePoint = codePoint;
                index_[codePoint] = &slot;
                blit(slot);
                return &slot;
            }
        }
        // Nothing fits in this row: later glyphs start below it until a sweep or growth.
        searchRow_ = static_cast<i32>(y + 1);
    }
}

void GlyphAtlas::blit(const AtlasSlot& slot) {
    const i64 side = side_;
    const i64 frameLeft = std::max<i64>(slot.x - 1, 0);
    const i64 frameTop = std::max<i64>(slot.y - 1, 0);
    const i64 frameRight = std::min<i64>(slot.x + slot.width, side - 1);
    const i64 frameBottom = std::min<i64>(slot.y + slot.height, side - 1);
    for (i64 row = frameTop; row <= frameBottom; ++row) {
        if (frameRight >= frameLeft) {
            std::memset(pixels_.data() + row * side + frameLeft, 0, static_cast<std::size_t>(frameRight - frameLeft + 1));
        }
    }
    if (slot.coverage.empty()) {
        dirty_ = true;
        return;
    }
    for (i64 i = 0; i < slot.height; ++i) {
        std::memcpy(pixels_.data() + (slot.y + i) * side + slot.x, slot.coverage.data() + i * slot.width,
                    static_cast<std::size_t>(slot.width));
    }
    dirty_ = true;
}

void GlyphAtlas::sweepUnused() {
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->refs == 0) {
            index_.erase(it->codePoint);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
}

bool GlyphAtlas::grow() {
    if (static_cast<u64>(side_) * 2 > maxSide_) return false;
    side_ *= 2;
    pixels_.assign(static_cast<std::size_t>(side_) * side_, 0);
    dirty_ = true;
    for (const AtlasSlot& slot : slots_) blit(slot);
    searchRow_ = 0;
    return true;
}

Texture& GlyphAtlas::texture() {
    if (!texture_) texture_ = std::make_unique<Texture>();
    if (dirty_) {
        Renderer& renderer = *Renderer::instance();
        texture_->id(renderer, TextureFilter::Nearest, 0);
        texture_->upload(pixels_.data(), side_, side_, TextureFormat::R8, UploadOptions{4});
        dirty_ = false;
    }
    return *texture_;
}
