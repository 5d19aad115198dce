// Every element of the layout files. An element added later replaces one of the same name that
// was added before (a stand-in gives way to its widget).

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"

namespace gui {

void registerToolkitElements(ElementRegistry& registry) {
    registerStandInElements(registry);
    registerContainerElements(registry);
    registerCompositeElements(registry);
    registerListElements(registry);
    registerFlowElement(registry);
    registerGridElement(registry);
    registerButtonElement(registry);
    registerEditBoxElement(registry);
    registerCheckBoxElement(registry);
    registerRangeSliderElement(registry);
    registerControllerXYElement(registry);
    registerTextElements(registry);
    registerImageElement(registry);
    registerRectangleElement(registry);
    registerProgressBarElement(registry);
    registerScrollbarElement(registry);
    registerScrollBoxElement(registry);
    registerSeparatorElement(registry);
    registerSliderElement(registry);
    registerSplitElement(registry);
    registerDragElement(registry);
    registerGroupBoxElement(registry);
    registerColorSelectorElement(registry);
    registerTabsElement(registry);
    registerTableElement(registry);
}

}  // namespace gui
