// "range_slider": child elements are not created.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/elements/element_numbers.h"
#include "gui/widgets/range_slider.h"

namespace gui {

namespace {

AttributeTable rangeSliderAttributes() {
    return {
        attribute<RangeSlider>("value_first", parseNumber, [](RangeSlider& s, float v) { s.setValueFirst(v); }),
        attribute<RangeSlider>("value_second", parseNumber, [](RangeSlider& s, float v) { s.setValueSecond(v); }),
        attribute<RangeSlider>("steps", parseNumber,
                               [](RangeSlider& s, float v) { s.setSteps(clampedIntegerPart(v)); }),
    };
}

}  // namespace

void registerRangeSliderElement(ElementRegistry& registry) {
    registry.add("range_slider", buildLeafElement<RangeSlider>, rangeSliderAttributes());
}

}  // namespace gui
