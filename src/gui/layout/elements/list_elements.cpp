// "dropdown_list" and "radio_buttons": their choices are "cell" child elements. A dropdown item
// keeps a localisation key for the list to translate when it shows the item; a radio option is
// translated once, while the file loads.

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/layout_textures.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "gui/widgets/radio_buttons.h"
#include "util/localisation.h"

namespace gui {

namespace {

// Every attribute of the cell in document order ("params" sets do not apply to items).
std::optional<DropdownItem> readDropdownItem(const Root* root, XmlNode cell) {
    DropdownItem item;
    bool coloredIcon = false;
    for (const XmlAttribute& attribute : cell.attributes()) {
        const AttributeValue attr{root, attribute.name, attribute.value};
        if (attribute.name == "name") {
            item.name = attribute.value;
        } else if (attribute.name == "colored_icon") {
            attr.read(parseBool, coloredIcon);
        } else if (attribute.name == "translation") {
            item.text = attribute.value;
            item.textIsKey = true;
        } else if (attribute.name == "text") {
            item.text = attribute.value;
            item.textIsKey = false;
        } else if (attribute.name == "icon") {
            item.iconPath = attribute.value;
            item.icon.texture = layoutTexture(root, attribute.value);
        } else if (attribute.name == "icon_color") {
            if (Vec3f tint; attr.read(parseColorRgb, tint)) item.icon.tint = tint;
        } else {
            warnInvalidValue(attribute.value, attribute.name);
        }
    }
    if (item.name.empty() || item.text.empty()) return std::nullopt;
    item.icon.colored = coloredIcon;
    return item;
}

std::optional<RadioOption> readRadioOption(const Root* root, XmlNode cell) {
    RadioOption option;
    bool translate = false;
    for (const XmlAttribute& attribute : cell.attributes()) {
        if (attribute.name == "name") {
            option.name = attribute.value;
        } else if (attribute.name == "translation") {
            option.text = attribute.value;
            translate = true;
        } else if (attribute.name == "text") {
            option.text = attribute.value;
            translate = false;
        } else if (attribute.name == "tooltip") {
            option.tooltip = attribute.value;
        } else {
            warnInvalidValue("cell", attribute.name);
        }
    }
    if (option.name.empty() || option.text.empty()) return std::nullopt;
    if (translate) {
        if (const Localisation* localisation = root ? root->localisation() : nullptr)
            option.text = localisation->translate(option.text);
    }
    return option;
}

Shared<Widget> buildDropdownList(ElementBuilder& b) {
    Shared<DropdownList> list = b.make<DropdownList>();
    b.applyAttributes(list);
    // Children other than "cell" are ignored without a message.
    for (const XmlNode& child : b.element().children()) {
        if (child.name() != "cell") continue;
        if (std::optional<DropdownItem> item = readDropdownItem(list->root.get(), child))
            list->addItem(item->name, item->text, item->textIsKey, item->icon);
    }
    return list;
}

Shared<Widget> buildRadioButtons(ElementBuilder& b) {
    std::vector<RadioOption> options;
    for (const XmlNode& child : b.element().children()) {
        if (child.name() != "cell") continue;
        if (std::optional<RadioOption> option = readRadioOption(b.root(), child)) options.push_back(std::move(*option));
    }
    Shared<RadioButtons> radio = b.make<RadioButtons>(std::move(options));
    b.applyAttributes(radio);
    return radio;
}

}  // namespace

void registerListElements(ElementRegistry& registry) {
    registry.add("dropdown_list", buildDropdownList);
    registry.add("radio_buttons", buildRadioButtons);
}

}  // namespace gui
