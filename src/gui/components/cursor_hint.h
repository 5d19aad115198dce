#pragma once
// Cursor hints: a small floating row of icons and a text just right of the mouse pointer, which
// confirms an action where the user's eyes are. A flash hint slides 10 units right and fades out
// over a second, then goes by itself; flash hints shown in quick succession stack 32 units apart.
// A pinned hint stays on a half-transparent black background, optionally following the mouse,
// until its owner drops the handle it was given.

#include <string>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

class Texture;

namespace gui {

class Widget;

struct CursorHintParams {
    // Any widget of the window the hint belongs to.
    Widget* anchor = nullptr;
    std::vector<Shared<Texture>> icons;
    // Already translated.
    std::string text;
    // Colour of icons and text while a flash hint fades.
    Vec3f color{1.0f, 1.0f, 1.0f};
};

struct CursorHintFlags {
    u8 pinned = 0;
    // Only with pinned: keeps 16 units right of the pointer, at its height.
    u8 follow = 0;
};

// The handle of a pinned hint: the hint goes at the next frame after the last copy is dropped.
using CursorHintHandle = Shared<void>;

// Raises std::bad_weak_ptr when the anchor's top widget is gone.
CursorHintHandle showCursorHint(const CursorHintParams& params, CursorHintFlags flags);
// A flash hint; its handle is dropped at once.
void flashCursorHint(const CursorHintParams& params);

// How many flash hints are on the screen (they push new ones down).
long flashCursorHintCount();

}  // namespace gui
