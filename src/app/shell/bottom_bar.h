#pragma once
// The bottom bar of the program window, built from "layouts/bottom_bar.xml": the logo, the home
// button, one button per category, the account button, the network monitor and the live-stream
// dot. The category buttons and the account button are disabled until a workspace is open; the
// home button always opens the welcome screen. The highlight under the current category's button,
// the hover animations and the monitor's texts arrive with the bar's own issue.

#include <string>
#include <string_view>
#include <vector>

#include "app/categories/category_type.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Button;
class Widget;
class XmlLayout;
}  // namespace gui

namespace app {

class Program;

class BottomBar {
public:
    BottomBar();
    ~BottomBar();
    BottomBar(const BottomBar&) = delete;
    BottomBar& operator=(const BottomBar&) = delete;

    // Loads the layout into `barWidget` (cleared by the caller) and wires the buttons, which
    // start disabled. Raises "Cannot fetch element {}" for a required element that is missing.
    void init(Program& program, gui::Widget& barWidget);
    bool isBuilt() const;

    // Every category button, then the account button; the home button is not touched.
    void setButtonsEnabled(bool enabled);
    // The category buttons with a transparent background.
    void resetCategoryBackgrounds();
    // Shows or hides the bar's pane of "split_bottom_bar".
    void setVisible(bool shown);

    struct CategoryButton {
        std::string id;
        gui::Button* button = nullptr;
        CategoryType type = CategoryType::welcome;
    };
    const std::vector<CategoryButton>& categoryButtons() const;
    gui::Button* homeButton() const;
    gui::Button* accountButton() const;

    struct P;

private:
    uniqptr<P> p_;
};

// The buttons of the bar in registration order: element id and category.
struct CategoryButtonSpec {
    std::string_view id;
    CategoryType type;
};
extern const CategoryButtonSpec kCategoryButtons[16];

// The network monitor's text for bytes per second: "%u B/s" below 4096, else whole KiB/s.
std::string networkSpeedText(u64 bytesPerSecond);

}  // namespace app
