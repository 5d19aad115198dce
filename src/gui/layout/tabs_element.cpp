// "tabs": a bar of tab buttons, one per "tab" child element; what a tab shows is arranged by the
// screen in code.

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/stand_in.h"

namespace gui {

namespace {

constexpr AttributeSpec kTabs[] = {{"button_width", ValueKind::AutoOrNumber}, {"vertical_mode", ValueKind::Boolean}};

// Every attribute of the tab in document order; a "params" attribute is an unknown name here.
TabRecord readTab(const Root* root, XmlNode element) {
    TabRecord tab;
    for (const XmlAttribute& attribute : element.attributes()) {
        if (attribute.name == "translation")
            tab.labelKey = attribute.value;
        else if (attribute.name == "name")
            tab.name = attribute.value;
        else if (attribute.name == "icon")
            tab.icon = attribute.value;
        else if (attribute.name == "icon_scale")
            AttributeValue{root, attribute.name, attribute.value}.read(parseNumber, tab.iconScale);
        else if (attribute.name == "tooltip")
            tab.tooltip = attribute.value;
        else
            warnInvalidValue(attribute.value, attribute.name);
    }
    return tab;
}

Shared<Widget> buildTabs(ElementBuilder& b) {
    Shared<TabsStandIn> tabs = b.make<TabsStandIn>();
    for (const XmlNode& child : b.element().children()) {
        if (child.name() == "tab")
            tabs->createTab(readTab(tabs->root.get(), child));
        else
            warnInvalidValue(child.name(), "tabs");
    }
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        applyStandInAttribute(b.layout(), tabs, kTabs, name, value);
    });
    return tabs;
}

}  // namespace

void registerTabsElement(ElementRegistry& registry) { registry.add("tabs", buildTabs); }

}  // namespace gui
