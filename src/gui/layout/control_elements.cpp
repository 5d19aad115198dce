// The elements a user works: "button", "editbox", "check_box", "range_slider" and
// "controller_xy", their factories and attribute handlers. ("radio_buttons" is made with its
// options in list_elements.cpp.)

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/layout_textures.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/controller_xy.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/tooltip.h"

namespace gui {

namespace {

// A number truncated toward zero, kept in the range of a 32-bit integer.
i32 truncatedToInt(float value) {
    constexpr float Limit = 2.0e9f;
    return static_cast<i32>(std::trunc(std::clamp(value, -Limit, Limit)));
}

}  // namespace

void XmlLayout::applyButtonAttribute(const Shared<Button>& button, std::string_view name, std::string_view value) {
    const AttributeValue attr{button->root.get(), name, value};
    if (name == "translation") {
        button->setTranslation(value);
    } else if (name == "text") {
        button->setText(value);
    } else if (name == "tooltip" || name == "shortcut") {
        // Kept by the factory, which makes the tooltip once every attribute is in.
    } else if (name == "href") {
        button->setHref(value);
    } else if (name == "font") {
        button->setFont(value);
    } else if (name == "icon") {
        button->setIcon(value, 0.6f);
    } else if (name == "accent") {
        if (bool v; attr.read(parseBool, v)) button->setAccent(v);
    } else if (name == "uppercase") {
        if (bool v; attr.read(parseBool, v)) button->setUppercase(v);
    } else if (name == "icon_aspect") {
        if (float v; attr.read(parseNumber, v)) button->setIconAspect(v);
    } else if (name == "icon_scale") {
        if (float v; attr.read(parseNumber, v)) button->setIconScale(v);
    } else if (name == "icon_color") {
        if (Vec4f v; attr.read(parseColor, v)) button->setIconColor(v);
    } else if (name == "ptsize") {
        if (u32 v; attr.read(parseUnsigned, v)) button->setPtSize(v);
    } else if (name == "align") {
        if (HorizontalAlign v; attr.read(parseHorizontalAlign, v)) button->setAlign(static_cast<i32>(v));
    } else if (name == "bgcolor") {
        if (Vec4f v; attr.read(parseColor, v)) button->setBackgroundColor(v);
    } else if (name == "enabled") {
        if (bool v; attr.read(parseBool, v)) button->setEnabled(v);
    } else if (name == "auto_width") {
        // Auto width switched on by code stays on.
        if (bool v; attr.read(parseBool, v) && v) button->setAutoWidth(true);
    } else if (name == "text_color") {
        if (Vec4f v; attr.read(parseColor, v)) button->setTextColor(v);
    } else if (name == "border_radius") {
        // The radius keeps the low 8 bits of the integer part.
        if (float v; attr.read(parseNumber, v)) button->setBorderRadius(static_cast<u8>(truncatedToInt(v) & 0xff));
    } else if (name == "border_color") {
        if (Vec4f v; attr.read(parseColor, v)) {
            button->setBorderEnabled(true);
            button->setBorderColor(v);
        }
    } else {
        applyCommonAttribute(button, name, value);
    }
}

void XmlLayout::applyEditBoxAttribute(const Shared<EditBox>& box, std::string_view name, std::string_view value) {
    const AttributeValue attr{box->root.get(), name, value};
    if (name == "ptsize") {
        if (u32 v; attr.read(parseUnsigned, v)) box->setPtSize(v);
    } else if (name == "multiline") {
        if (bool v; attr.read(parseBool, v)) box->setMultiline(v);
    } else if (name == "password") {
        if (bool v; attr.read(parseBool, v)) box->setPassword(v);
    } else if (name == "font") {
        box->setFont(value);
    } else if (name == "numeric") {
        if (bool v; attr.read(parseBool, v)) box->setNumeric(v);
    } else if (name == "bgcolor") {
        if (Vec4f v; attr.read(parseColor, v)) box->setBgColor(v);
    } else if (name == "color") {
        if (Vec3f v; attr.read(parseColorRgb, v)) box->setTextColor(v);
    } else if (name == "placeholder") {
        box->setPlaceholder(value);
    } else if (name == "editable") {
        if (bool v; attr.read(parseBool, v)) box->setEditable(v);
    } else if (name == "limit") {
        // The model counts in signed integers; a larger limit is as good as none.
        if (u32 v; attr.read(parseUnsigned, v))
            box->setLimit(static_cast<i32>(std::min<u32>(v, std::numeric_limits<i32>::max())));
    } else {
        applyCommonAttribute(box, name, value);
    }
}

void XmlLayout::applyCheckBoxAttribute(const Shared<CheckBox>& box, std::string_view name, std::string_view value) {
    const AttributeValue attr{box->root.get(), name, value};
    if (name == "state") {
        if (bool v; attr.read(parseBool, v)) box->setState(v, true, false);
    } else if (name == "break_width") {
        if (float v; attr.read(parseNumber, v)) box->setBreakWidth(v);
    } else if (name == "variant") {
        if (CheckBoxVariant v; attr.read(parseCheckBoxVariant, v)) box->setVariant(v);
    } else if (name == "translation") {
        box->setTranslation(value);
    } else if (name == "text") {
        box->setText(value);
    } else if (name == "icon") {
        // Handed over even when the path does not load: the box then shows no icon.
        box->setIcon(layoutTexture(box->root.get(), value));
    } else {
        applyCommonAttribute(box, name, value);
    }
}

void XmlLayout::applyRangeSliderAttribute(const Shared<RangeSlider>& slider, std::string_view name,
                                          std::string_view value) {
    const AttributeValue attr{slider->root.get(), name, value};
    if (name == "value_first") {
        if (float v; attr.read(parseNumber, v)) slider->setValueFirst(v);
    } else if (name == "value_second") {
        if (float v; attr.read(parseNumber, v)) slider->setValueSecond(v);
    } else if (name == "steps") {
        if (float v; attr.read(parseNumber, v)) slider->setSteps(truncatedToInt(v));
    } else {
        applyCommonAttribute(slider, name, value);
    }
}

void XmlLayout::applyControllerXYAttribute(const Shared<ControllerXY>& pad, std::string_view name,
                                           std::string_view value) {
    const AttributeValue attr{pad->root.get(), name, value};
    if (name == "oob_allowed") {
        if (bool v; attr.read(parseBool, v)) pad->setOobAllowed(v);
    } else {
        applyCommonAttribute(pad, name, value);
    }
}

namespace {

Shared<Widget> buildButton(ElementBuilder& b) {
    Shared<Button> button = b.make<Button>();
    if (const std::optional<u32> ptSize = b.layout().defaultPtSize()) button->setPtSize(*ptSize);
    b.createChildren(button);
    // The tooltip is made once every attribute is in, from the last value of each.
    std::string tooltip;
    std::string shortcut;
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        if (name == "tooltip") tooltip = value;
        if (name == "shortcut") shortcut = value;
        b.layout().applyButtonAttribute(button, name, value);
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

// Makes the widget and applies its attributes with the handler.
template <class T, void (XmlLayout::*Handler)(const Shared<T>&, std::string_view, std::string_view)>
Shared<Widget> buildControl(ElementBuilder& b) {
    Shared<T> widget = b.make<T>();
    b.applyAttributes(
        [&](std::string_view name, std::string_view value) { (b.layout().*Handler)(widget, name, value); });
    return widget;
}

}  // namespace

void registerControlElements(ElementRegistry& registry) {
    registry.add("button", buildButton);
    registry.add("editbox", buildControl<EditBox, &XmlLayout::applyEditBoxAttribute>);
    registry.add("check_box", buildControl<CheckBox, &XmlLayout::applyCheckBoxAttribute>);
    registry.add("range_slider", buildControl<RangeSlider, &XmlLayout::applyRangeSliderAttribute>);
    registry.add("controller_xy", buildControl<ControllerXY, &XmlLayout::applyControllerXYAttribute>);
}

}  // namespace gui
