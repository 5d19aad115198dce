// "separator": child elements are not created.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/separator.h"

namespace gui {

namespace {

AttributeTable separatorAttributes() {
    return {
        attribute<Separator>("type", parseOrientation, [](Separator& s, Orientation v) { s.setOrientation(v); }),
    };
}

}  // namespace

void registerSeparatorElement(ElementRegistry& registry) {
    registry.add("separator", buildLeafElement<Separator>, separatorAttributes());
}

}  // namespace gui
