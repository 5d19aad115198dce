#pragma once
// A short-lived acknowledgement over a window: a row of icons and a text in a colour, shown near
// the top of the window and gone again after a second. Live tagging flashes every tag, label,
// player, team or comment it adds, so that the analyst sees it without looking at the timeline.
//
//   gui::showIconFlash({{plus, label}, "Header", {1, 0, 0}}, *root->getFocusedWindow());

#include <string>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

class Texture;

namespace gui {

class Widget;

struct IconFlashRequest {
    // Left to right; empty textures are left out.
    std::vector<Shared<Texture>> icons;
    std::string text;
    Vec3f color{1.0f, 1.0f, 1.0f};
};

// How long a flash stays.
inline constexpr float IconFlashSeconds = 1.0f;

// The flash row, a child of `top` until its time is up (at once for a widget without a window).
Shared<Widget> showIconFlash(const IconFlashRequest& request, Widget& top);

}  // namespace gui
