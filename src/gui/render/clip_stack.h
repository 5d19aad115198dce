#pragma once
// The nested clip rectangles of a draw pass, as arithmetic only: each entry is the requested
// rectangle in pixels of the window, cut to the enclosing entry, with the drawing offset of its
// render target and the scale it was made at. The renderer backend hands the current entry to GL.
//
// Entries are numbered from 1; entry 0 stays all zero, so at most 63 rectangles nest.

#include <array>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

class Widget;

struct ScissorEntry {
    // Pixels of the window from its top-left corner, already cut to the enclosing clip.
    i32 x = 0;
    i32 y = 0;
    i32 width = 0;
    i32 height = 0;
    // Logical position of the render target the clip applies to, summed over the stack.
    Vec2f offset{};
    float scale = 1.0f;

    friend bool operator==(const ScissorEntry&, const ScissorEntry&) = default;
};

struct ScissorRequest {
    // Whose scale turns the logical rectangle into pixels.
    Widget* widget = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Added to the enclosing entry's offset.
    Vec2f offset{};
    // Not cut to the enclosing clip (a surface of its own, such as a buffered widget's).
    bool replace = false;
    // Receives whether anything of the clip is visible.
    bool* visibleOut = nullptr;
};

class ClipStack {
public:
    static constexpr u32 MaxDepth = 63;

    // Stores the new entry at the given scale and tells whether it is not empty. Raises
    // "clip stack overflow" on the 64th nested push, changing nothing.
    bool push(const ScissorRequest& request, float scale);
    // Removes the current entry; the enclosing one (sides clamped to 0) becomes current. Raises
    // "clip stack underflow" when there is none to remove.
    void pop();
    // The current entry; null when the stack is empty.
    const ScissorEntry* current() const;
    u32 depth() const { return count_; }
    void reset() { count_ = 0; }

private:
    std::array<ScissorEntry, MaxDepth + 1> entries_{};
    u32 count_ = 0;
};

}  // namespace gui
