#pragma once
// The two panes of a split of the main layout, by index: 0 the first, 1 the second.

namespace gui {
class Split;
class Widget;
}  // namespace gui

namespace app {

gui::Widget* splitPane(gui::Split& split, int index);
void setSplitPaneVisible(gui::Split& split, int index, bool visible);

}  // namespace app
