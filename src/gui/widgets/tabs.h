#pragma once
// gui::Tabs: a bar of tab buttons, in a row or (vertical mode) a column, of which one is
// selected. Each tab has a label (a localisation key), a name by which screens find it and a
// button. The widget shows only the bar: what a tab stands for is shown by the callback that the
// owning screen attaches to it, typically showing one content widget and hiding the others.

#include <list>
#include <string>
#include <string_view>

#include "gui/widget.h"
#include "util/co/watcher.h"

namespace gui {

class Button;
class Flow;

class Tabs : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Tabs;
    static constexpr float Spacing = 4.0f;
    static constexpr float DefaultButtonWidth = 160.0f;

    // One tab; records never move, so a pointer to one stays valid while the widget lives.
    struct Tab {
        std::string label;
        std::string name;
        // Owned by the bar.
        Weak<Button> button;
    };

    explicit Tabs(const Shared<Widget>& parent);
    ~Tabs() override;

    WidgetType getType() const override { return Kind; }
    // Re-applies the selection styling when it is pending, then the base drawing.
    void draw(Painter& painter) override;
    // Takes the space up to the parent's far edges and sizes the buttons.
    void updateLayout() override;
    // Makes the bar (a row with 4 units between buttons) and reads the theme's "accent".
    void init() override;

    // Appends a tab with a centred button; a non-empty label is its translated text. The button
    // has no click handler yet.
    Tab* addTab(std::string_view label, std::string_view name);
    // A click activates the tab, redraws, and runs the callback while the owner lives. With
    // select true the tab is activated now, without the callback.
    void setTabCallback(WatcherMaster& owner, Tab* tab, Func<void()> onSelect, bool select);
    // addTab with an empty name, then setTabCallback; the tab's button.
    Button* addTabWithCallback(WatcherMaster& owner, std::string_view label, Func<void()> onSelect, bool select);
    // The first tab of the name; raises "Cell {} not found" when there is none.
    Tab* getTab(std::string_view name);
    // Activate the first matching tab that is not the selected one; nothing otherwise. No callback
    // runs.
    void selectTab(std::string_view name);
    void selectTabByButton(const Button* button);
    // The selection styling: the tab (or none) selected, every other tab deselected.
    void activateTab(Tab* tab);

    // Take effect at the next layout.
    void setButtonWidth(float width) { buttonWidth_ = width; }
    void setButtonWidthAuto(bool value) { autoButtonWidth_ = value; }
    float buttonWidth() const { return buttonWidth_; }
    // A column with left-aligned buttons, or a row with centred ones.
    void setVerticalMode(bool value);
    bool verticalMode() const { return vertical_; }

    Tab* selectedTab() const { return selected_; }
    const std::list<Tab>& tabs() const { return tabs_; }
    Flow* bar() const { return bar_; }

private:
    void alignButtons(i32 alignment);

    // Scopes the buttons' click handlers, so they die with the widget.
    WatcherMaster watcherMaster_;
    Flow* bar_ = nullptr;
    Tab* selected_ = nullptr;
    std::list<Tab> tabs_;
    Vec4f accentColor_{};
    Vec2f buttonSize_{};
    bool autoButtonWidth_ = false;
    float buttonWidth_ = DefaultButtonWidth;
    bool vertical_ = false;
    bool restylePending_ = true;
};

}  // namespace gui
