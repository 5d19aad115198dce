// "slider": child elements are not created. "horizontal" and "vertical" set one orientation, so
// the one written last wins.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/elements/element_numbers.h"
#include "gui/widgets/slider.h"

namespace gui {

namespace {

AttributeTable sliderAttributes() {
    return {
        attribute<Slider>("value", parseNumber, [](Slider& s, float v) { s.setValue(v); }),
        attribute<Slider>("steps", parseNumber, [](Slider& s, float v) { s.setSteps(clampedIntegerPart(v)); }),
        attribute<Slider>("color", parseColorRgb, [](Slider& s, Vec3f v) { s.setColor(v); }),
        attribute<Slider>("fill_color", parseColorRgb, [](Slider& s, Vec3f v) { s.setFillColor(v); }),
        attribute<Slider>("horizontal", parseBool, [](Slider& s, bool v) { v ? s.setHorizontal() : s.setVertical(); }),
        attribute<Slider>("vertical", parseBool, [](Slider& s, bool v) { v ? s.setVertical() : s.setHorizontal(); }),
    };
}

}  // namespace

void registerSliderElement(ElementRegistry& registry) {
    registry.add("slider", buildLeafElement<Slider>, sliderAttributes());
}

}  // namespace gui
