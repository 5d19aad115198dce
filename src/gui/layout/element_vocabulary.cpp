// Every element of the layout files. A group added later replaces the elements of the same name
// that an earlier group added.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"

namespace gui {

void registerToolkitElements(ElementRegistry& registry) {
    registerContainerElements(registry);
    registerStandInElements(registry);
    registerCompositeElements(registry);
    registerControlElements(registry);
    registerSplitElement(registry);
    registerListElements(registry);
    registerTabsElement(registry);
    registerTableElement(registry);
    registerDisplayElements(registry);
    registerSeparatorSliderElements(registry);
    registerScrollElements(registry);
    registerDragElement(registry);
}

}  // namespace gui
