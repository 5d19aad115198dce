#pragma once
// The groups of elements that element_vocabulary.cpp adds to the registry, one per source file.

namespace gui {

class ElementRegistry;

// "empty", "flow", "grid", "knob" (container_elements.cpp).
void registerContainerElements(ElementRegistry& registry);
// Stand-ins of the widgets not written yet, none at present (stand_in_elements.cpp).
void registerStandInElements(ElementRegistry& registry);
// "tree", "group_box", "color_selector" and "multiselect_list" (composite_elements.cpp).
void registerCompositeElements(ElementRegistry& registry);
// "button", "editbox", "check_box", "range_slider" and "controller_xy" (control_elements.cpp).
void registerControlElements(ElementRegistry& registry);
// "split" with its panes (split_element.cpp).
void registerSplitElement(ElementRegistry& registry);
// "dropdown_list" and "radio_buttons" with their "cell" items (list_elements.cpp).
void registerListElements(ElementRegistry& registry);
// "tabs" with its "tab" children (tabs_element.cpp).
void registerTabsElement(ElementRegistry& registry);
// "table" with its headers, cells and styles (table_element.cpp).
void registerTableElement(ElementRegistry& registry);
// "scrollbar" and "scroll_box" (scroll_elements.cpp).
void registerScrollElements(ElementRegistry& registry);
// "separator" and "slider" (separator_slider_elements.cpp).
void registerSeparatorSliderElements(ElementRegistry& registry);
// "drag", the numeric drag field (drag_element.cpp).
void registerDragElement(ElementRegistry& registry);
// "text", "label", "image", "rectangle" and "progress_bar" (display_elements.cpp).
void registerDisplayElements(ElementRegistry& registry);

}  // namespace gui
