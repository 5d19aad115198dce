// "separator" and "slider": made, then their attributes applied; child elements are not created.

#include <algorithm>
#include <cmath>

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/separator.h"
#include "gui/widgets/slider.h"

namespace gui {

namespace {

// A number truncated toward zero, kept in the range of a 32-bit integer.
i32 integerPart(float value) {
    constexpr float Limit = 2.0e9f;
    return static_cast<i32>(std::trunc(std::clamp(value, -Limit, Limit)));
}

void applySeparatorAttribute(XmlLayout& layout, const Shared<Separator>& separator, std::string_view name,
                             std::string_view value) {
    const AttributeValue attr{separator->root.get(), name, value};
    if (name == "type") {
        if (Orientation v; attr.read(parseOrientation, v)) separator->setOrientation(v);
    } else {
        layout.applyCommonAttribute(separator, name, value);
    }
}

void applySliderAttribute(XmlLayout& layout, const Shared<Slider>& slider, std::string_view name,
                          std::string_view value) {
    const AttributeValue attr{slider->root.get(), name, value};
    if (name == "value") {
        if (float v; attr.read(parseNumber, v)) slider->setValue(v);
    } else if (name == "steps") {
        if (float v; attr.read(parseNumber, v)) slider->setSteps(integerPart(v));
    } else if (name == "color") {
        if (Vec3f v; attr.read(parseColorRgb, v)) slider->setColor(v);
    } else if (name == "fill_color") {
        if (Vec3f v; attr.read(parseColorRgb, v)) slider->setFillColor(v);
    } else if (name == "horizontal" || name == "vertical") {
        bool v = false;
        if (!attr.read(parseBool, v)) return;
        if (v == (name == "horizontal"))
            slider->setHorizontal();
        else
            slider->setVertical();
    } else {
        layout.applyCommonAttribute(slider, name, value);
    }
}

template <class T, void (*Handler)(XmlLayout&, const Shared<T>&, std::string_view, std::string_view)>
Shared<Widget> buildLeaf(ElementBuilder& b) {
    Shared<T> widget = b.make<T>();
    b.applyAttributes([&](std::string_view name, std::string_view value) { Handler(b.layout(), widget, name, value); });
    return widget;
}

}  // namespace

void registerSeparatorSliderElements(ElementRegistry& registry) {
    registry.add("separator", buildLeaf<Separator, applySeparatorAttribute>);
    registry.add("slider", buildLeaf<Slider, applySliderAttribute>);
}

}  // namespace gui
