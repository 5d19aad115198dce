// "controller_xy": child elements are not created.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/controller_xy.h"

namespace gui {

namespace {

AttributeTable controllerXYAttributes() {
    return {
        attribute<ControllerXY>("oob_allowed", parseBool, [](ControllerXY& c, bool v) { c.setOobAllowed(v); }),
    };
}

}  // namespace

void registerControllerXYElement(ElementRegistry& registry) {
    registry.add("controller_xy", buildLeafElement<ControllerXY>, controllerXYAttributes());
}

}  // namespace gui
