// "scrollbar": child elements are not created. "horizontal" and "vertical" set one orientation,
// so the one written last wins.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/scrollbar.h"

namespace gui {

namespace {

AttributeTable scrollbarAttributes() {
    return {
        attribute<Scrollbar>("horizontal", parseBool, [](Scrollbar& s, bool v) { v ? s.setHorizontal() : s.setVertical(); }),
        attribute<Scrollbar>("vertical", parseBool, [](Scrollbar& s, bool v) { v ? s.setVertical() : s.setHorizontal(); }),
        attribute<Scrollbar>("handle_size", parseNumber, [](Scrollbar& s, float v) { s.setHandleSize(v); }),
        attribute<Scrollbar>("value", parseNumber, [](Scrollbar& s, float v) { s.setPosition(v, true); }),
    };
}

}  // namespace

void registerScrollbarElement(ElementRegistry& registry) {
    registry.add("scrollbar", buildLeafElement<Scrollbar>, scrollbarAttributes());
}

}  // namespace gui
