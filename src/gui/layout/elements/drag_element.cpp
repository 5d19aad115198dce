// "drag": the numeric drag field; child elements are not created.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/drag.h"

namespace gui {

namespace {

AttributeTable dragAttributes() {
    return {
        attribute<Drag>("limits", parseNumberPair, [](Drag& d, Vec2f v) { d.setLimits(v.x, v.y); }),
        attribute<Drag>("soft_limits", parseNumberPair, [](Drag& d, Vec2f v) { d.setSoftLimits(v.x, v.y); }),
        attribute<Drag>("value", parseNumber, [](Drag& d, float v) { d.setValue(v, true); }),
        attribute<Drag>("step", parseNumber, [](Drag& d, float v) { d.setStep(v); }),
        attribute<Drag>("unit", parseText, [](Drag& d, std::string_view v) { d.setUnit(v); }),
        attribute<Drag>("integer_mode", parseBool, [](Drag& d, bool v) { d.setIntegerMode(v); }),
    };
}

}  // namespace

void registerDragElement(ElementRegistry& registry) {
    registry.add("drag", buildLeafElement<Drag>, dragAttributes());
}

}  // namespace gui
