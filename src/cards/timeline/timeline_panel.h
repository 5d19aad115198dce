#pragma once
// The editors' one way to a timeline panel: a vertical split whose 32-pixel first pane holds the
// ruler of a TimelineView and whose second holds a TimelineArea attached to it.

#include <string_view>

#include "util/types.h"

class PlayerHost;
class TimelineArea;
class TimelineView;

namespace clip {
class Clip;
}
namespace gui {
class Button;
class Widget;
}  // namespace gui

// Raises std::bad_weak_ptr when the parent is gone. A given bar is moved to just before the last
// child of its own parent.
void buildTimelinePanel(PlayerHost& program, const Shared<clip::Clip>& clip, const Shared<gui::Widget>& parent,
                        Shared<TimelineView>& viewOut, Shared<TimelineArea>& areaOut,
                        const Shared<gui::Widget>& bar = {});

// The look of the playback bar's buttons: 32 x 32, "text_transparent", the icon at 0.6 in
// (1, 1, 1, 0.6).
void styleBarButton(gui::Button& button, std::string_view icon);
