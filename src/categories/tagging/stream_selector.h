#pragma once
// The window in which the user ticks the camera angles an operation on the selected tags uses:
// one check box per angle under "checkboxes_parent", all ticked, and "but_confirm". The least of
// the editor's stream selector: no previews, no remembered choice.

#include <vector>

#include "categories/tagging/camera_angles.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Widget;
}

namespace categories::tagging {

// Opens the window in `slot` (closing the one there); confirming hands over the ticked angles in
// list order and closes it. Closing without confirming ends the operation.
void openStreamSelector(gui::Widget& top, gui::WidgetHandle& slot, std::vector<tagging_data::AttachedStream> streams,
                        WatcherMaster& scope, Func<void(StreamSelectorResult)> onChosen);

}  // namespace categories::tagging
