// The layout contracts of the toolkit's own screens, each declared beside its screen.

#include "gui/color/color_selector.h"
#include "gui/dialogs/popup_calendar.h"
#include "gui/dialogs/popup_select_resolution.h"
#include "gui/layout/layout_contract.h"

namespace gui {

void registerToolkitLayoutContracts(LayoutContracts& contracts) {
    contracts.add(colorPopupLayoutContract());
    contracts.add(dialogs::popupCalendarLayoutContract());
    contracts.add(dialogs::popupSelectResolutionLayoutContract());
}

}  // namespace gui
