#pragma once
// The layout contracts of the tagging screens, for the layout tests.

namespace gui {
class LayoutContracts;
struct LayoutContract;
}  // namespace gui

namespace categories::tagging {

// The tag list in the settings side panel: "layouts/category/tagging/editor_right.xml".
gui::LayoutContract tagListLayoutContract();

void registerTaggingLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace categories::tagging
