#pragma once
// The blur's framebuffers, kept per owner so that a widget blurring every frame does not
// reallocate. An entry not looked up for ten seconds is dropped at the next miss, and when the
// entries together hold more than 64 Mi pixels a miss drops them all.

#include <map>

#include "util/types.h"

class Framebuffer;
class Renderer;

namespace gui {

struct BlurBuffers {
    BlurBuffers();
    ~BlurBuffers();
    BlurBuffers(BlurBuffers&&) noexcept;
    BlurBuffers& operator=(BlurBuffers&&) noexcept;

    // The first (horizontal) and second (vertical) pass; made with the entry.
    uniqptr<Framebuffer> first;
    uniqptr<Framebuffer> second;
    // Milliseconds on the root's clock.
    u64 lastUse = 0;
};

class BlurCache {
public:
    static constexpr u64 MaxIdleMs = 10000;
    static constexpr u64 MaxPixels = u64{64} << 20;

    // The pixel limit is MaxPixels but for tests.
    explicit BlurCache(Renderer& renderer, u64 maxPixels = MaxPixels);
    ~BlurCache();

    // The owner's buffers, made on a miss (after the eviction above).
    BlurBuffers& lookup(const void* owner, u64 nowMs);
    bool contains(const void* owner) const { return entries_.contains(owner); }
    std::size_t size() const { return entries_.size(); }
    // Pixels of every entry's two framebuffers.
    u64 pixelCount() const;
    void clear() { entries_.clear(); }

private:
    Renderer& renderer_;
    u64 maxPixels_;
    std::map<const void*, BlurBuffers> entries_;
};

}  // namespace gui
