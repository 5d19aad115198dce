#pragma once
// The ring marker's user settings: colours, switches, shape, fill and three animated values
// (diameter, height, opacity), with their JSON form, the list of their animated properties and
// the settings panel of "layouts/visual/ring.xml".

#include <string>
#include <string_view>
#include <vector>

#include "gui/animation/animated_value.h"
#include "util/signal.h"
#include "visual/color_text.h"
#include "visual/ring_shape.h"

class WatcherMaster;

namespace gui {
class DropdownList;
class Widget;
}
namespace ojson {
class Object;
}

namespace visual {

// An entry of an owner's list of animated properties (the keyframe editor shows them).
struct AnimatedPropertyEntry {
    gui::AnimatedValue* value = nullptr;
    std::string name;
    u32 flags = 0;
};

class RingSettings {
public:
    RingSettings(gui::AnimationContext& context, const i32* frameOffset);
    ~RingSettings();

    void toJson(ojson::Object& json) const;
    // False, with nothing read, when "primary_color" or "secondary_color" is missing or not a
    // text; false too when one does not hold three numbers (the switches and animated values
    // read before stay).
    bool fromJson(const ojson::Object& json);
    // circle_diameter, then opacity (the height has no entry).
    void appendAnimatedProperties(std::vector<AnimatedPropertyEntry>& list);
    // Of the diameter and the opacity; the height keeps its keyframes.
    void clearKeyframes();
    // Loads "layouts/visual/ring.xml" into the panel and binds its controls under the watcher:
    // each user change stores the value, then calls the change callback (the sliders call the
    // slider callback). A missing element raises "Cannot fetch element {}".
    void buildSettingsPanel(WatcherMaster& watcher, gui::Widget& panel, Func<void()> sliderCallback,
                            Func<void()> changeCallback);

    ObservableColor primaryColor{{1, 0.5f, 0}, {}};
    ObservableColor secondaryColor{{1, 1, 1}, {}};
    Observable<bool> primaryEnabled{true, {}};
    Observable<bool> secondaryEnabled{true, {}};
    Observable<bool> innerGlow{true, {}};
    gui::AnimatedValue circleDiameter;
    gui::AnimatedValue height;
    gui::AnimatedValue opacity;
    RingShape shape = RingShape::circle;
    Observable<bool> fill{true, {}};
    ObservableColor fillColor{{1, 1, 0}, {}};

private:
    // The opacity, diameter and height sliders with their keyframe knobs, in that order.
    void addAnimatedSliders(WatcherMaster& watcher, gui::Widget& parent, Func<void()> sliderCallback);
};

// The six entries of the shape dropdown (no small circle), with their icons and label keys.
void fillRingShapeDropdown(gui::DropdownList& dropdown);

// The shape dropdown's selection: stores the shape the key names (exactly) and calls the change
// callback in every case.
void onRingShapeSelected(RingSettings& settings, Func<void()>& changed, std::string_view key);

}  // namespace visual
