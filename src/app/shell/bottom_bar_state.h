#pragma once
// BottomBar::P, the built bar's state, shared by the files that implement the bar: building and
// the plain operations (bottom_bar.cpp), the category buttons (bottom_bar_buttons.cpp), the
// highlight (bottom_bar_highlight.cpp) and the monitor and dot (bottom_bar_monitor.cpp).

#include <string>
#include <vector>

#include "app/shell/bottom_bar.h"
#include "gui/layout/xml_layout.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"

namespace gui {
class Flow;
class Image;
class Rectangle;
class Split;
class Text;
}  // namespace gui

namespace app {

struct BottomBar::P {
    // An open mode menu goes with the bar that opened it.
    ~P() { contextMenu.close(); }

    Program* program = nullptr;
    gui::Widget* barWidget = nullptr;
    std::vector<CategoryButton> categories;
    WatcherMaster watcherMaster;
    // The open dynamic drawing mode menu; opening another closes it.
    gui::WidgetHandle contextMenu;
    gui::Rectangle* rectHighlight = nullptr;
    // The key of the last highlight slide on barWidget, valid while highlightAnimating.
    u32 highlightTimer = 0;
    bool highlightAnimating = false;
    gui::XmlLayout layout;
    std::string userName;
    std::string userSurname;

    gui::Split* splitBottomBar = nullptr;
    gui::Flow* flowCategories = nullptr;
    gui::Image* imgLogo = nullptr;
    gui::Text* textAccountName = nullptr;
    gui::Text* textAccountSurname = nullptr;
    gui::Button* buttonAccount = nullptr;
    gui::Button* categoryHome = nullptr;
    gui::Widget* flowConnection = nullptr;
    gui::Rectangle* rectLivestreamDot = nullptr;
    gui::Rectangle* rectAnim = nullptr;
    gui::Text* downloadSpeed = nullptr;
    gui::Text* uploadSpeed = nullptr;
    gui::Image* imgDownload = nullptr;
    gui::Image* imgUpload = nullptr;
    // The monitor's reveal: where it stands (0 hidden, 1 shown) and whether it is on its way out.
    float monitorReveal = 0.0f;
    bool monitorHiding = false;

    // Registers the button of `id`: its click runs `primary` (a switch to `type` when empty)
    // after the confirmation, a right click runs `secondary`; hovering grows its icon.
    gui::Button& addCategoryButton(std::string_view id, CategoryType type, Func<void()> primary,
                                   Func<void()> secondary);
    // Runs `continuation` at once, or after the user agreed to leave a category that would lose
    // work.
    void confirmCategoryChange(Func<void()> continuation);
    // The "Montage mode" / "Single mode" menu of the single-frame dynamic drawing button.
    void showDynamicDrawingModeMenu();
    // Places the highlight under the current category's button without animation.
    void snapHighlight();
    // The monitor's reveal at x (0 hidden, 1 fully shown).
    void layoutMonitorReveal(float x);
    // Animates the reveal from where it stands to shown or hidden; hiding ends invisible.
    void animateMonitor(bool show);
};

}  // namespace app
