// "drag": the numeric drag field, its attributes applied in the element's order.

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/drag.h"

namespace gui {

namespace {

void applyDragAttribute(XmlLayout& layout, const Shared<Drag>& drag, std::string_view name, std::string_view value) {
    const AttributeValue attr{drag->root.get(), name, value};
    if (name == "limits") {
        if (Vec2f v; attr.read(parseNumberPair, v)) drag->setLimits(v.x, v.y);
    } else if (name == "soft_limits") {
        if (Vec2f v; attr.read(parseNumberPair, v)) drag->setSoftLimits(v.x, v.y);
    } else if (name == "value") {
        if (float v; attr.read(parseNumber, v)) drag->setValue(v, true);
    } else if (name == "step") {
        if (float v; attr.read(parseNumber, v)) drag->setStep(v);
    } else if (name == "unit") {
        drag->setUnit(value);
    } else if (name == "integer_mode") {
        if (bool v; attr.read(parseBool, v)) drag->setIntegerMode(v);
    } else {
        layout.applyCommonAttribute(drag, name, value);
    }
}

Shared<Widget> buildDrag(ElementBuilder& b) {
    Shared<Drag> drag = b.make<Drag>();
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        applyDragAttribute(b.layout(), drag, name, value);
    });
    return drag;
}

}  // namespace

void registerDragElement(ElementRegistry& registry) { registry.add("drag", buildDrag); }

}  // namespace gui
