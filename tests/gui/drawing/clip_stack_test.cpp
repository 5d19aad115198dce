// The clip stack's arithmetic: nesting, replacement, offsets, empty clips and its depth limit.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/render/clip_stack.h"

namespace {

using gui::ClipStack;
using gui::ScissorEntry;
using gui::ScissorRequest;

ScissorRequest rect(float x, float y, float w, float h) { return ScissorRequest{nullptr, x, y, w, h}; }

TEST(ClipStack, NestedClipIsCutToTheEnclosingOneInWindowPixels) {
    ClipStack clips;
    EXPECT_TRUE(clips.push(rect(10, 10, 100, 50), 2.0f));
    EXPECT_EQ(*clips.current(), (ScissorEntry{20, 20, 200, 100, {}, 2.0f}));
    // Sticks out left, right and below: only the overlap is kept.
    EXPECT_TRUE(clips.push(rect(0, 30, 200, 100), 2.0f));
    EXPECT_EQ(*clips.current(), (ScissorEntry{20, 60, 200, 60, {}, 2.0f}));
    EXPECT_EQ(clips.depth(), 2u);
    clips.pop();
    EXPECT_EQ(*clips.current(), (ScissorEntry{20, 20, 200, 100, {}, 2.0f}));
}

TEST(ClipStack, ClipOutsideTheEnclosingOneIsEmptyAndPopsBackToIt) {
    ClipStack clips;
    clips.push(rect(0, 0, 100, 100), 1.0f);
    EXPECT_FALSE(clips.push(rect(150, 20, 30, 30), 1.0f));
    EXPECT_LE(clips.current()->width, 0);
    clips.pop();
    EXPECT_EQ(*clips.current(), (ScissorEntry{0, 0, 100, 100, {}, 1.0f}));
}

TEST(ClipStack, ReplacingClipMayExtendBeyondTheEnclosingOne) {
    ClipStack clips;
    clips.push(rect(0, 0, 100, 100), 1.0f);
    ScissorRequest wide = rect(50, 50, 300, 300);
    wide.replace = true;
    EXPECT_TRUE(clips.push(wide, 1.0f));
    EXPECT_EQ(*clips.current(), (ScissorEntry{50, 50, 300, 300, {}, 1.0f}));
}

TEST(ClipStack, OffsetsAddUpAndPixelsAreTruncated) {
    ClipStack clips;
    ScissorRequest outer = rect(0.9f, 0.9f, 99.9f, 99.9f);
    outer.offset = {5, 6};
    clips.push(outer, 1.0f);
    EXPECT_EQ(*clips.current(), (ScissorEntry{0, 0, 99, 99, {5, 6}, 1.0f}));
    ScissorRequest inner = rect(10, 10, 20, 20);
    inner.offset = {1, 2};
    clips.push(inner, 1.0f);
    EXPECT_EQ(clips.current()->offset, (Vec2f{6, 8}));
}

TEST(ClipStack, PopClampsAnEmptyEnclosingEntryAndRefusesToUnderflow) {
    ClipStack clips;
    clips.push(rect(0, 0, 100, 100), 1.0f);
    clips.push(rect(150, 20, 30, 30), 1.0f);
    EXPECT_EQ(clips.current()->width, -50);
    EXPECT_FALSE(clips.push(rect(150, 20, 10, 10), 1.0f));
    clips.pop();
    EXPECT_EQ(clips.current()->width, 0);
    clips.pop();
    clips.pop();
    EXPECT_EQ(clips.current(), nullptr);
    EXPECT_THROW(clips.pop(), std::runtime_error);
}

TEST(ClipStack, SixtyThreeClipsNestAndTheNextOneIsRefused) {
    ClipStack clips;
    for (u32 i = 0; i < ClipStack::MaxDepth; ++i) clips.push(rect(0, 0, 10, 10), 1.0f);
    EXPECT_THROW(clips.push(rect(0, 0, 10, 10), 1.0f), std::runtime_error);
    EXPECT_EQ(clips.depth(), ClipStack::MaxDepth);
    clips.reset();
    EXPECT_EQ(clips.depth(), 0u);
}

}  // namespace
