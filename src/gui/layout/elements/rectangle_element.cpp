// "rectangle": a filled shape; its child elements are made before its attributes.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/rectangle.h"
#include "util/float_to_int.h"

namespace gui {

namespace {

AttributeTable rectangleAttributes() {
    return {
        // The fill colour, not the common background.
        attribute<Rectangle>("bgcolor", parseColor, [](Rectangle& r, Vec4f v) { r.setColor(v); }),
        attribute<Rectangle>("translucent", parseBool, [](Rectangle& r, bool v) { r.setTranslucent(v); }),
        attribute<Rectangle>("rounded", parseBool, [](Rectangle& r, bool v) { r.setRounded(v); }),
        // The radius keeps the low 8 bits of the integer part.
        attribute<Rectangle>("border_radius", parseNumber,
                             [](Rectangle& r, float v) { r.setBorderRadius(static_cast<u8>(truncateToInt64(v) & 0xff)); }),
    };
}

}  // namespace

void registerRectangleElement(ElementRegistry& registry) {
    registry.add("rectangle", buildContainerElement<Rectangle>, rectangleAttributes());
}

}  // namespace gui
