// Every screen of the program that loads a layout file adds its contract here.

#include "app/layout_contracts.h"

#include "app/processing/processing_manager.h"
#include "app/processing/task_card.h"
#include "app/services/about_popup.h"
#include "app/services/changelog_popup.h"
#include "app/services/keybind_manager.h"
#include "app/services/news_window_manager.h"
#include "app/shell/bottom_bar.h"
#include "gui/layout/layout_contract.h"

namespace app {

void registerLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(mainLayoutContract());
    contracts.add(bottomBarLayoutContract());
    contracts.add(aboutPopupLayoutContract());
    contracts.add(changelogPopupLayoutContract());
    contracts.add(keybindManagerLayoutContract());
    contracts.add(news::newsWindowLayoutContract());
    contracts.add(processingManagerLayoutContract());
    contracts.add(workspace::processing::taskCardLayoutContract());
}

}  // namespace app
