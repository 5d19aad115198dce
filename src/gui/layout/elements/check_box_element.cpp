// "check_box": child elements are not created.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/layout_textures.h"
#include "gui/widgets/check_box.h"

namespace gui {

namespace {

AttributeTable checkBoxAttributes() {
    return {
        attribute<CheckBox>("state", parseBool, [](CheckBox& c, bool v) { c.setState(v, true, false); }),
        attribute<CheckBox>("break_width", parseNumber, [](CheckBox& c, float v) { c.setBreakWidth(v); }),
        attribute<CheckBox>("variant", parseCheckBoxVariant, [](CheckBox& c, CheckBoxVariant v) { c.setVariant(v); }),
        attribute<CheckBox>("translation", parseText, [](CheckBox& c, std::string_view v) { c.setTranslation(v); }),
        attribute<CheckBox>("text", parseText, [](CheckBox& c, std::string_view v) { c.setText(v); }),
        // Handed over even when the path does not load: the box then shows no icon.
        attribute<CheckBox>("icon", parseText,
                            [](CheckBox& c, std::string_view v, const AttributeValue& attr) {
                                c.setIcon(layoutTexture(attr.root, v));
                            }),
    };
}

}  // namespace

void registerCheckBoxElement(ElementRegistry& registry) {
    registry.add("check_box", buildLeafElement<CheckBox>, checkBoxAttributes());
}

}  // namespace gui
