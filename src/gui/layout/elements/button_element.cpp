// "button": its child elements made before its attributes; "tooltip" and "shortcut" become one
// tooltip once every attribute is in.

#include <string>

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/elements/element_numbers.h"
#include "gui/widgets/button.h"
#include "gui/widgets/tooltip.h"

namespace gui {

namespace {

AttributeTable buttonAttributes() {
    return {
        attribute<Button>("translation", parseText, [](Button& b, std::string_view v) { b.setTranslation(v); }),
        attribute<Button>("text", parseText, [](Button& b, std::string_view v) { b.setText(v); }),
        // Kept by the factory, which makes the tooltip from the last value of each.
        acceptedAttribute("tooltip"),
        acceptedAttribute("shortcut"),
        attribute<Button>("href", parseText, [](Button& b, std::string_view v) { b.setHref(v); }),
        attribute<Button>("font", parseText, [](Button& b, std::string_view v) { b.setFont(v); }),
        attribute<Button>("icon", parseText, [](Button& b, std::string_view v) { b.setIcon(v, 0.6f); }),
        attribute<Button>("accent", parseBool, [](Button& b, bool v) { b.setAccent(v); }),
        attribute<Button>("uppercase", parseBool, [](Button& b, bool v) { b.setUppercase(v); }),
        attribute<Button>("icon_aspect", parseNumber, [](Button& b, float v) { b.setIconAspect(v); }),
        attribute<Button>("icon_scale", parseNumber, [](Button& b, float v) { b.setIconScale(v); }),
        attribute<Button>("icon_color", parseColor, [](Button& b, Vec4f v) { b.setIconColor(v); }),
        attribute<Button>("ptsize", parseUnsigned, [](Button& b, u32 v) { b.setPtSize(v); }),
        attribute<Button>("align", parseHorizontalAlign,
                          [](Button& b, AlignHoriz v) { b.setAlign(static_cast<i32>(v)); }),
        attribute<Button>("bgcolor", parseColor, [](Button& b, Vec4f v) { b.setBackgroundColor(v); }),
        attribute<Button>("enabled", parseBool, [](Button& b, bool v) { b.setEnabled(v); }),
        // Auto width switched on by code stays on.
        attribute<Button>("auto_width", parseBool,
                          [](Button& b, bool v) {
                              if (v) b.setAutoWidth(true);
                          }),
        attribute<Button>("text_color", parseColor, [](Button& b, Vec4f v) { b.setTextColor(v); }),
        // The radius keeps the low 8 bits of the integer part.
        attribute<Button>("border_radius", parseNumber,
                          [](Button& b, float v) { b.setBorderRadius(static_cast<u8>(clampedIntegerPart(v) & 0xff)); }),
        attribute<Button>("border_color", parseColor,
                          [](Button& b, Vec4f v) {
                              b.setBorderEnabled(true);
                              b.setBorderColor(v);
                          }),
    };
}

Shared<Widget> buildButton(ElementBuilder& b) {
    Shared<Button> button = b.make<Button>();
    if (const std::optional<u32> ptSize = b.layout().defaultPtSize()) button->setPtSize(*ptSize);
    b.createChildren(button);
    std::string tooltip;
    std::string shortcut;
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        if (name == "tooltip") tooltip = value;
        if (name == "shortcut") shortcut = value;
        b.applyAttribute(button, name, value);
    });
    if (!tooltip.empty() || !shortcut.empty()) {
        TooltipDesc desc;
        desc.text = tooltip;
        desc.textIsKey = true;
        desc.keybinding = shortcut;
        button->setTooltip(std::move(desc));
    }
    return button;
}

}  // namespace

void registerButtonElement(ElementRegistry& registry) { registry.add("button", buildButton, buttonAttributes()); }

}  // namespace gui
