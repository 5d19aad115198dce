#pragma once
// The settings panel the video editor shows for the selected strip: the presets box (named
// presets of the strip's look in the workspace), the kind's own settings, then the general
// section every kind shares (keep ratio, reset, the two transition buttons, position, angle with
// its presets and scale, the alternative name, the crop sliders). Every edit reaches the editor
// through StripSettingsOwner::markChanged.

#include <string>
#include <string_view>

#include "assembling/strip/strip.h"
#include "cards/object_states/object_states_box.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/types.h"

class Workspace;

namespace gui {
struct AnimatedSliderOptions;
struct LayoutContract;
class Widget;
}  // namespace gui

namespace assembling {

class TransitionWindowHolder;

inline constexpr std::string_view StripGeneralLayout = "layouts/category/assembling/strip_settings_general.xml";

// The video editor as the panel sees it.
class StripSettingsOwner : public StripPanelOwner {
public:
    StripSettingsOwner();
    ~StripSettingsOwner() override;
    // The whole frame; the editor may refuse (locked track, a render running).
    virtual void resetPlacement(Strip& strip);
    // Selects the strip and rebuilds its panel.
    virtual void selectStrip(const Shared<Strip>&) {}
    // Where the transition windows open; null: they do not open.
    virtual gui::Widget* windowParent() { return nullptr; }

    // The one transition window the editor keeps; a new one replaces it.
    Shared<TransitionWindowHolder> transitionWindow;
    gui::ObjectStatesBox::NamePopupSlot presetNamePopup;
};

// Fills `container`; all callbacks run while `owner` lives and hold the strip weakly.
void buildStripSettingsPanel(const Shared<Strip>& strip, WatcherMaster& owner, gui::Widget& container,
                             StripSettingsOwner& editor, Workspace& workspace);
// The general section alone (after the kind's part).
void buildGeneralSettings(const Shared<Strip>& strip, WatcherMaster& owner, gui::Widget& container,
                          StripSettingsOwner& editor, const gui::AnimatedSliderOptions& options);

// The strip's look (preset form of its JSON) under the name, replacing one of the same name.
void saveState(Strip& strip, Workspace& workspace, std::string_view name);
// False, with "Failed to load state" shown when `notify`, when there is no such preset. The
// strip keeps its uuid, position, length, track and name.
co::Task<bool> loadState(Shared<Strip> strip, std::string name, Workspace& workspace, bool notify,
                         StripSettingsOwner* editor);

gui::LayoutContract stripGeneralLayoutContract();

}  // namespace assembling
