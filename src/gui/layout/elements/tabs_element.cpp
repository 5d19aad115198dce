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

AttributeTable tabsAttributes() {
    return {
        attribute<Tabs>("button_width", parseAutoOrNumber,
                        [](Tabs& t, AutoOrNumber v) {
                            if (v.isAuto)
                                t.setButtonWidthAuto(true);
                            else
                                t.setButtonWidth(v.value);
                        }),
        attribute<Tabs>("vertical_mode", parseBool, [](Tabs& t, bool v) { t.setVerticalMode(v); }),
    };
}

Shared<Widget> buildTabs(ElementBuilder& b) {
    Shared<Tabs> tabs = b.make<Tabs>();
    for (const XmlNode& child : b.element().children()) {
        if (child.name() == "tab")
            createTab(*tabs, readTab(tabs->root.get(), child));
        else
            warnInvalidValue(child.name(), "tabs");
    }
    b.applyAttributes(tabs);
    return tabs;
}

}  // namespace

void registerTabsElement(ElementRegistry& registry) { registry.add("tabs", buildTabs, tabsAttributes()); }

}  // namespace gui
