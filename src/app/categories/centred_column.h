#pragma once
// A column of widgets centred in a category panel, the frame of the simple category screens.

#include "util/types.h"

namespace gui {
class Flow;
class Widget;
}  // namespace gui

namespace app {

Shared<gui::Flow> makeCentredColumn(gui::Widget& panel, float spacing);

}  // namespace app
