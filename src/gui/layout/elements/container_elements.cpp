// "empty" and "knob": elements that take the common attributes only.

#include "gui/knob.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/empty.h"

namespace gui {

void registerContainerElements(ElementRegistry& registry) {
    registry.add("empty", buildContainerElement<Empty>);
    registry.add("knob", buildLeafElement<Knob>);
}

}  // namespace gui
