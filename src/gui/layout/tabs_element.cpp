// "tabs": a bar of tab buttons, one per "tab" child element; what a tab shows is arranged by the
// screen in code.

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_records.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/button.h"
#include "gui/widgets/tabs.h"

namespace gui {

namespace {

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

void createTab(Tabs& tabs, const TabRecord& record) {
    Tabs::Tab* tab = tabs.addTab(record.labelKey, record.name);
    Shared<Button> button = tab->button.lock();
    if (!button) return;
    if (!record.icon.empty()) button->setIcon(record.icon, record.iconScale);
    if (!record.tooltip.empty()) button->setTooltipText(record.tooltip, true);
}

void applyTabsAttribute(XmlLayout& layout, const Shared<Tabs>& tabs, std::string_view name, std::string_view value) {
    const AttributeValue attr{tabs->root.get(), name, value};
    if (name == "button_width") {
        if (AutoOrNumber v; attr.read(parseAutoOrNumber, v)) {
            if (v.isAuto)
                tabs->setButtonWidthAuto(true);
            else
                tabs->setButtonWidth(v.value);
        }
    } else if (name == "vertical_mode") {
        if (bool v; attr.read(parseBool, v)) tabs->setVerticalMode(v);
    } else {
        layout.applyCommonAttribute(tabs, name, value);
    }
}

Shared<Widget> buildTabs(ElementBuilder& b) {
    Shared<Tabs> tabs = b.make<Tabs>();
    for (const XmlNode& child : b.element().children()) {
        if (child.name() == "tab")
            createTab(*tabs, readTab(tabs->root.get(), child));
        else
            warnInvalidValue(child.name(), "tabs");
    }
    b.applyAttributes(
        [&](std::string_view name, std::string_view value) { applyTabsAttribute(b.layout(), tabs, name, value); });
    return tabs;
}

}  // namespace

void registerTabsElement(ElementRegistry& registry) { registry.add("tabs", buildTabs); }

}  // namespace gui
