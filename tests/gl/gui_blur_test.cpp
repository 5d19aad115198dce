// The blur's buffer cache: reuse per owner, eviction of owners not seen for ten seconds, and the
// reduced buffers a blur works in.

#include <gtest/gtest.h>

#include "gui/render/blur_cache.h"
#include "gui/render/draw_scopes.h"
#include "gui_render_fixture.h"
#include "util/render/framebuffer.h"

namespace {

class BlurCache : public guitest::GuiRenderTest {};

TEST_F(BlurCache, OwnersKeepTheirBuffersUntilTenSecondsUnused) {
    gui::BlurCache cache(*renderer);
    const int first = 0, second = 0;
    gui::BlurBuffers& a = cache.lookup(&first, 1000);
    Framebuffer* aFirst = a.first.get();
    cache.lookup(&second, 1000);
    // Alternating owners keep both entries and their framebuffers.
    for (u64 now = 2000; now < 30000; now += 1000) {
        EXPECT_EQ(cache.lookup(&first, now).first.get(), aFirst);
        cache.lookup(&second, now);
    }
    EXPECT_EQ(cache.size(), 2u);
    // The second stops; it goes at the first miss more than ten seconds after its last use.
    cache.lookup(&first, 35000);
    EXPECT_TRUE(cache.contains(&second));
    const int third = 0;
    cache.lookup(&third, 39000);
    EXPECT_TRUE(cache.contains(&second)) << "ten seconds exactly is not yet too long";
    const int fourth = 0;
    cache.lookup(&fourth, 39001);
    EXPECT_FALSE(cache.contains(&second));
    EXPECT_TRUE(cache.contains(&first));
}

TEST_F(BlurCache, EntriesAboveThePixelLimitAreDroppedAtTheNextMiss) {
    // 64 Mi pixels would take hundreds of megabytes here: the same rule with a small limit.
    gui::BlurCache cache(*renderer, 1000);
    const int big = 0, other = 0, third = 0;
    gui::BlurBuffers& buffers = cache.lookup(&big, 0);
    ASSERT_TRUE(buffers.first->resize({20, 25}, FramebufferFormat::Rgb, 1, false, false));
    ASSERT_TRUE(buffers.second->resize({20, 25}, FramebufferFormat::Rgb, 1, false, false));
    EXPECT_EQ(cache.pixelCount(), 1000u);
    cache.lookup(&other, 1);
    EXPECT_TRUE(cache.contains(&big)) << "at the limit";
    ASSERT_TRUE(cache.lookup(&other, 2).first->resize({1, 1}, FramebufferFormat::Rgb, 1, false, false));
    cache.lookup(&third, 3);
    EXPECT_FALSE(cache.contains(&big));
    EXPECT_FALSE(cache.contains(&other));
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(BlurCache, BlurRunsInReducedBuffersOfItsOwner) {
    Framebuffer target(*renderer);
    target.resize({320, 240}, FramebufferFormat::Rgba, 1, false, false);
    const int owner = 0;
    {
        gui::RenderTargetScope scope(backend(), target);
        backend().blurBackground(gui::BlurRequest{10, 10, 100, 60, 40, &owner});
        // Radius 0 and regions too small do nothing, not even a cache entry.
        const int nobody = 0;
        backend().blurBackground(gui::BlurRequest{10, 10, 100, 60, 0, &nobody});
        backend().blurBackground(gui::BlurRequest{10, 10, 7.9f, 60, 4, &nobody});
        EXPECT_FALSE(backend().blurCache().contains(&nobody));
    }
    ASSERT_TRUE(backend().blurCache().contains(&owner));
    gui::BlurBuffers& buffers = backend().blurCache().lookup(&owner, 0);
    EXPECT_EQ(buffers.first->size(), (GenericVec::Vec2<u32>{12, 7}));
    EXPECT_EQ(buffers.second->size(), (GenericVec::Vec2<u32>{12, 7}));
}

}  // namespace
