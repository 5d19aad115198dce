#pragma once
// The pitch-from-template card: a small window that generates a pitch of a standard sport in
// chosen dimensions (one template per registered key) and saves it to the workspace's pitch
// library as a new row. The workspace keeps at most one open. GUI thread only.

#include <string_view>

#include "cards/pitch_creator/pitch_template.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

class Workspace;

namespace gui {
class DropdownList;
class Flow;
class Widget;
class Window;
struct LayoutContract;
}  // namespace gui

inline constexpr std::string_view PitchFromTemplateLayout = "layouts/card/generate_pitch_from_template.xml";

class PitchFromTemplateCard {
public:
    // Builds the layout into `content`, lists the registered templates and selects the first;
    // raises "Cannot fetch element {}" for a missing widget.
    PitchFromTemplateCard(gui::Widget& content, Workspace& workspace, gui::WidgetHandle window);
    ~PitchFromTemplateCard();
    PitchFromTemplateCard(const PitchFromTemplateCard&) = delete;
    PitchFromTemplateCard& operator=(const PitchFromTemplateCard&) = delete;

    // A new template of the key replaces the current one and puts its controls in the flow.
    void selectTemplate(std::string_view key);
    // Generates the pitch, names it in the user's language, adds it to the library as a new
    // row, says so and closes the window. A database error is shown, and the window stays.
    void saveToLibrary();

    gui::DropdownList& dropdown() const { return *dropdown_; }
    gui::Flow& settingsFlow() const { return *flowSettings_; }
    PitchTemplate* currentTemplate() const { return template_.get(); }

private:
    void build();

    Workspace& workspace_;
    gui::Widget* content_;
    gui::WidgetHandle window_;
    Shared<gui::Flow> flowSettings_;
    Shared<gui::DropdownList> dropdown_;
    uniqptr<PitchTemplate> template_;
    // Last, so that the dropdown and button callbacks stop first.
    WatcherMaster watchers_;
};

// What the workspace keeps while the window exists.
struct PitchFromTemplateWindow {
    Weak<gui::Window> window;
    uniqptr<PitchFromTemplateCard> card;
    ~PitchFromTemplateWindow();
    // Removes the window and destroys the card with its template; safe on an empty handle.
    void close();
};

// Closes the window in the slot, then opens a new one (400 x 300, at most 1000 x 600) as a
// child of `top`; the window's own close forgets it.
void openPitchFromTemplateWindow(gui::Widget& top, Workspace& workspace, uniqptr<PitchFromTemplateWindow>& slot);

gui::LayoutContract pitchFromTemplateLayoutContract();
gui::LayoutContract footballTemplateLayoutContract();
