#pragma once
// The kind chooser of an empty panel place: one button per panel kind. A press reports the kind;
// the chooser itself creates nothing.

#include <functional>
#include <string_view>

#include "categories/tagging/list_container.h"

namespace gui {
class Widget;
struct LayoutContract;
}  // namespace gui

namespace categories::tagging {

// Raises "Cannot fetch element {}" for a missing or mistyped button; buttons wired before it stay
// wired. The buttons stop reacting once `owner` is gone.
void buildListContainerPlaceholder(gui::Widget& parent, WatcherMaster& owner,
                                   const std::function<void(ListContainerType)>& onChoose);
// The same from another layout file, for checks of the wiring.
void buildListContainerPlaceholderFrom(std::string_view layoutPath, gui::Widget& parent, WatcherMaster& owner,
                                       const std::function<void(ListContainerType)>& onChoose);

gui::LayoutContract listContainerPlaceholderLayoutContract();

}  // namespace categories::tagging
