#pragma once
// What the tagging editor's top menu keeps open: the right tool box, the match button and its
// popup, the selection menu, the one select-media dialog (footage, montage picker and angles
// share it), the cached match of the caption, and the cut detection's progress popup.

#include "app/categories/category_args.h"
#include "app/shell/top_panel.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/pickers/select_media_dialog.h"
#include "cards/processing_progress/processing_progress.h"
#include "gui/widget_handle.h"
#include "util/optional.h"
#include "workspace/entity_ids.h"
#include "workspace/matches.h"

namespace gui {
class Button;
}

namespace categories::tagging {

struct TaggingTopMenuSlots {
    Shared<app::TopPanel::Toolbox> rightToolbox;
    Weak<gui::Button> selectMatchButton;
    uniqptr<SelectEntityPopup> selectMatchPopup;
    gui::WidgetHandle contextMenu;
    uniqptr<SelectMediaDialog> selectMediaDialog;
    Optional<MatchID> cachedMatchId;
    db::MatchData cachedMatch;
    // The list-container layouts and the editor windows belong to the side panels, which set
    // these when they are built; until then the buttons do nothing.
    Func<void()> openLayoutChoice;
    Func<void()> openWindowsMenu;
    // The running scene-cut detection; one at a time.
    uniqptr<ProcessingProgress> cutDetection;
    // What the last drawing entry handed to the drawing category, and the frame time it chose.
    Optional<app::DynamicDrawingOpenArgs> lastDrawingArgs;
    float lastDrawingTime = 0.0f;
};

}  // namespace categories::tagging
