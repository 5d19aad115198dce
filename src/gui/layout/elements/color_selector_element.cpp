// "color_selector": child elements are not created.

#include "gui/color/color_selector.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"

namespace gui {

namespace {

AttributeTable colorSelectorAttributes() {
    return {
        attribute<ColorSelector>("hex_visible", parseBool, [](ColorSelector& c, bool v) { c.setHexVisible(v); }),
    };
}

}  // namespace

void registerColorSelectorElement(ElementRegistry& registry) {
    registry.add("color_selector", buildLeafElement<ColorSelector>, colorSelectorAttributes());
}

}  // namespace gui
