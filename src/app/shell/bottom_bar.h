#pragma once
// The bottom bar of the program window, built from "layouts/bottom_bar.xml": the logo, the home
// button, one button per category, the account button with the user's names, the network
// monitor and the live-stream dot. The category buttons and the account button are disabled
// until a workspace is open; the home button always opens the welcome screen. An accent
// rectangle sits under the current category's button and slides to the new one on every switch.

#include <string>
#include <string_view>
#include <vector>

#include "app/categories/category_type.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {
class Button;
class Widget;
class XmlLayout;
}  // namespace gui

namespace gui {
struct LayoutContract;
}  // namespace gui

namespace app {

class Program;

class BottomBar {
public:
    // What the program's once-a-second tick hands the network monitor.
    struct NetworkSpeed {
        // Bytes sent and received during the last second.
        u64 sent = 0;
        u64 received = 0;
        bool show = false;
    };

    // The live-stream dot: shown in `color` while `visible`.
    struct LivestreamStatus {
        Vec3f color{};
        bool visible = false;
    };

    struct CategoryButton {
        std::string id;
        // Weak: the bar's container may be emptied (a rebuild) while the list is still read.
        Weak<gui::Button> button;
        // The icon colour the layout gave the button; restored when it stops being current.
        Vec3f iconColor{};
        CategoryType type = CategoryType::welcome;
    };

    // The highlight's slide to a new button, the monitor's reveal and hide.
    static constexpr float kHighlightSeconds = 0.4f;
    static constexpr float kMonitorRevealSeconds = 0.5f;
    // Side of a category button and of the highlight at rest.
    static constexpr float kButtonSide = 40.0f;
    // Icon scale of a category button at rest and under the pointer, and the ticks of the
    // hover animations.
    static constexpr float kIconScale = 0.6f;
    static constexpr float kIconScaleHovered = 0.72f;
    static constexpr u32 kHoverEnterTicks = 45;
    static constexpr u32 kHoverLeaveTicks = 100;

    BottomBar();
    ~BottomBar();
    BottomBar(const BottomBar&) = delete;
    BottomBar& operator=(const BottomBar&) = delete;

    // Loads the layout into `barWidget` (cleared by the caller) and wires the buttons, which
    // start disabled. A second call rebuilds the bar from scratch. Raises "Cannot fetch element
    // {}" for a required element that is missing. Every other operation does nothing before.
    void init(Program& program, gui::Widget& barWidget);
    bool isBuilt() const;

    // Every category button, then the account button; the home button is not touched.
    void setButtonsEnabled(bool enabled);
    // The category buttons with a transparent background.
    void resetCategoryBackgrounds();
    // Shows or hides the bar's pane of "split_bottom_bar" (split position -48 or 0).
    void setVisible(bool shown);

    // Marks the program's current category: the accent rectangle slides under its button (or
    // hides when the category has none) and the button's icon darkens over it.
    void updateHighlight();
    // Shows, updates or hides the network monitor.
    void setNetworkMonitor(const NetworkSpeed& speed);
    void setLivestreamStatus(const LivestreamStatus& status);
    // The user's names, shown beside the account button.
    void setUserName(std::string_view name, std::string_view surname);

    const std::vector<CategoryButton>& categoryButtons() const;
    // Null before init, or once the bar's container was emptied.
    Shared<gui::Button> homeButton() const;
    Shared<gui::Button> accountButton() const;
    // The elements of the bar's layout by id; null before init.
    const gui::XmlLayout* layout() const;

    struct P;

private:
    friend struct UserName;
    uniqptr<P> p_;
};

// The names last given to BottomBar::setUserName; the outputs stay untouched when the bar was
// never built.
struct UserName {
    static void get(const BottomBar& bar, std::string& name, std::string& surname);
};

// The buttons of the bar in registration order: element id and category.
struct CategoryButtonSpec {
    std::string_view id;
    CategoryType type;
};
extern const CategoryButtonSpec kCategoryButtons[16];

// The network monitor's text for bytes per second: "%u B/s" below 4096, else whole KiB/s.
std::string networkSpeedText(u64 bytesPerSecond);

// The widgets the bottom bar fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract bottomBarLayoutContract();

}  // namespace app
