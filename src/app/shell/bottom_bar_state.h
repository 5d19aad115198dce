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
    // The caller's container ("bottom_bar_parent" of the main layout): a rebuild empties it but
    // keeps it, and it lives with the main layout, longer than the bar.
    gui::Widget* barWidget = nullptr;
    std::vector<CategoryButton> categories;
    WatcherMaster watcherMaster;
    // The open dynamic drawing mode menu; opening another closes it.
    gui::WidgetHandle contextMenu;
    // The key of the last highlight slide on barWidget, valid while highlightAnimating.
    u32 highlightTimer = 0;
    bool highlightAnimating = false;
    gui::XmlLayout layout;
    std::string userName;
    std::string userSurname;

    // The main layout's split: it lives with the main layout, longer than the bar.
    gui::Split* splitBottomBar = nullptr;
    // The widgets of the bar's own layout, held weakly: emptying the container (a rebuild) drops
    // them while this state may still be asked to show something.
    Weak<gui::Rectangle> rectHighlight;
    Weak<gui::Text> textAccountName;
    Weak<gui::Text> textAccountSurname;
    Weak<gui::Button> buttonAccount;
    Weak<gui::Button> categoryHome;
    Weak<gui::Widget> flowConnection;
    Weak<gui::Rectangle> rectLivestreamDot;
    Weak<gui::Rectangle> rectAnim;
    Weak<gui::Text> downloadSpeed;
    Weak<gui::Text> uploadSpeed;
    Weak<gui::Image> imgDownload;
    Weak<gui::Image> imgUpload;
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
