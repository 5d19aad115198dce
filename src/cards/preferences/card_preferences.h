#pragma once
// The preferences window: one popup window over the program showing one tab at a time, whose
// controls edit the program's settings record in memory. The record is saved whole when the
// window closes or is replaced, and at once (with a restart) for the player's side and the
// release channel.

#include <string>
#include <string_view>

#include "cards/preferences/preferences_host.h"
#include "util/types.h"

namespace gui {
class CheckBox;
class Flow;
class Widget;
class Window;
class XmlLayout;
}  // namespace gui

class CardPreferences {
public:
    // Tab indices of the openers: general, video player, tagging, timeline, dynamic drawing,
    // assembling, advanced, popup hints, states.
    static constexpr i32 TabCount = 9;

    CardPreferences(gui::Widget& content, PreferencesHost host, i32 tab);
    ~CardPreferences();
    CardPreferences(const CardPreferences&) = delete;
    CardPreferences& operator=(const CardPreferences&) = delete;

    struct P;
    P& impl() { return *p_; }

private:
    uniqptr<P> p_;
};

// The program's one preferences window.
struct PreferencesPopupHandle {
    Weak<gui::Window> window;
    uniqptr<CardPreferences> card;
    // Closes the window when it still exists, saves the settings when a card exists and
    // destroys the card.
    void close();
};

// Replaces the window in the slot (closing, and so saving, the previous one) by a new one on
// the top widget, showing the tab.
void openPreferencesPopup(gui::Widget& top, PreferencesHost host, i32 tab, uniqptr<PreferencesPopupHandle>& slot);

// The on or off picture of a preview: "<base>_on.webp" or "<base>_off.webp".
void showPreferencePreview(gui::Flow& preview, std::string_view basePath, bool value);
// Loads the layout file into the container.
void loadPreferencesLayout(gui::XmlLayout& layout, gui::Widget& container, std::string_view path);
// Raises "Cannot fetch element {}" when the layout has no check box of that id.
gui::CheckBox& getCheckBoxElement(const gui::XmlLayout& layout, std::string_view id);
