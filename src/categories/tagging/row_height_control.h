#pragma once
// The row height control beside a timeline: a vertical slider and a label reading the height in
// pixels ("22px"). The top of the slider gives 8 px rows, the bottom 38 px; the height is one
// program-wide setting, written once when a drag ends, so every timeline starts with the last one.
//
//   buildRowHeightControl({program.settings(), timeline, *flow, [&] { redraw(); }});

#include "util/types.h"

struct Settings;
class Timeline;

namespace gui {
class Widget;
}

namespace categories::tagging {

inline constexpr float MinRowHeight = 8.0f;
inline constexpr float MaxRowHeight = 38.0f;

struct RowHeightControlParams {
    Settings& settings;
    Timeline& timeline;
    // Receives the label and the slider; must be alive (its weak self reference is locked).
    gui::Widget& parent;
    // Run after every height change; may be empty.
    Func<void()> onChange;
};

// Slider value 0..1 (1 at the top) of a row height, and the whole-pixel height of a value.
float rowHeightToSliderValue(float height);
float sliderValueToRowHeight(float value);
// A stored height outside 8..38 comes back inside.
float clampedRowHeight(float height);

void buildRowHeightControl(RowHeightControlParams params);

}  // namespace categories::tagging
