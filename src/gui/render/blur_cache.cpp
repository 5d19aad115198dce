#include "gui/render/blur_cache.h"

#include <iterator>

#include "util/render/framebuffer.h"

namespace gui {

BlurBuffers::BlurBuffers() = default;
BlurBuffers::~BlurBuffers() = default;
BlurBuffers::BlurBuffers(BlurBuffers&&) noexcept = default;
BlurBuffers& BlurBuffers::operator=(BlurBuffers&&) noexcept = default;

BlurCache::BlurCache(Renderer& renderer, u64 maxPixels) : renderer_(renderer), maxPixels_(maxPixels) {}
BlurCache::~BlurCache() = default;

u64 BlurCache::pixelCount() const {
    u64 total = 0;
    for (const auto& [owner, buffers] : entries_) {
        for (const Framebuffer* framebuffer : {buffers.first.get(), buffers.second.get()}) {
            if (framebuffer) total += u64{framebuffer->width()} * framebuffer->height();
        }
    }
    return total;
}

BlurBuffers& BlurCache::lookup(const void* owner, u64 nowMs) {
    if (auto it = entries_.find(owner); it != entries_.end()) {
        it->second.lastUse = nowMs;
        return it->second;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.lastUse + MaxIdleMs < nowMs ? entries_.erase(it) : std::next(it);
    }
    if (pixelCount() > maxPixels_) entries_.clear();

    BlurBuffers& buffers = entries_[owner];
    buffers.first = std::make_unique<Framebuffer>(renderer_);
    buffers.second = std::make_unique<Framebuffer>(renderer_);
    buffers.lastUse = nowMs;
    return buffers;
}

}  // namespace gui
