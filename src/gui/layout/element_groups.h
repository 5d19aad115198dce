#pragma once
// The elements that element_vocabulary.cpp adds to the registry, each from its own file under
// elements/ with the attribute table of its widget kind.

namespace gui {

class ElementRegistry;

// "empty" and "knob", common attributes only (container_elements.cpp).
void registerContainerElements(ElementRegistry& registry);
// "tree" and "multiselect_list", common attributes only (composite_elements.cpp).
void registerCompositeElements(ElementRegistry& registry);
// "dropdown_list" and "radio_buttons" with their "cell" items (list_elements.cpp).
void registerListElements(ElementRegistry& registry);
// Stand-ins of the widgets not written yet, none at present (stand_in_elements.cpp).
void registerStandInElements(ElementRegistry& registry);

void registerFlowElement(ElementRegistry& registry);
void registerGridElement(ElementRegistry& registry);
void registerButtonElement(ElementRegistry& registry);
void registerEditBoxElement(ElementRegistry& registry);
void registerCheckBoxElement(ElementRegistry& registry);
void registerRangeSliderElement(ElementRegistry& registry);
void registerControllerXYElement(ElementRegistry& registry);
// "text" and "label".
void registerTextElements(ElementRegistry& registry);
void registerImageElement(ElementRegistry& registry);
void registerRectangleElement(ElementRegistry& registry);
void registerProgressBarElement(ElementRegistry& registry);
void registerScrollbarElement(ElementRegistry& registry);
void registerScrollBoxElement(ElementRegistry& registry);
void registerSeparatorElement(ElementRegistry& registry);
void registerSliderElement(ElementRegistry& registry);
// "split" with its panes "first" and "second".
void registerSplitElement(ElementRegistry& registry);
void registerDragElement(ElementRegistry& registry);
void registerGroupBoxElement(ElementRegistry& registry);
void registerColorSelectorElement(ElementRegistry& registry);
// "tabs" with its "tab" children.
void registerTabsElement(ElementRegistry& registry);
// "table" with its headers, cells and styles.
void registerTableElement(ElementRegistry& registry);

}  // namespace gui
