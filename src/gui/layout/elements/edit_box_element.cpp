// "editbox": a text field; child elements are not created.

#include <algorithm>
#include <limits>

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/edit_box.h"

namespace gui {

namespace {

AttributeTable editBoxAttributes() {
    return {
        attribute<EditBox>("ptsize", parseUnsigned, [](EditBox& e, u32 v) { e.setPtSize(v); }),
        attribute<EditBox>("multiline", parseBool, [](EditBox& e, bool v) { e.setMultiline(v); }),
        attribute<EditBox>("password", parseBool, [](EditBox& e, bool v) { e.setPassword(v); }),
        attribute<EditBox>("font", parseText, [](EditBox& e, std::string_view v) { e.setFont(v); }),
        attribute<EditBox>("numeric", parseBool, [](EditBox& e, bool v) { e.setNumeric(v); }),
        attribute<EditBox>("bgcolor", parseColor, [](EditBox& e, Vec4f v) { e.setBgColor(v); }),
        attribute<EditBox>("color", parseColorRgb, [](EditBox& e, Vec3f v) { e.setTextColor(v); }),
        attribute<EditBox>("placeholder", parseText, [](EditBox& e, std::string_view v) { e.setPlaceholder(v); }),
        attribute<EditBox>("editable", parseBool, [](EditBox& e, bool v) { e.setEditable(v); }),
        // The model counts in signed integers; a larger limit is as good as none.
        attribute<EditBox>("limit", parseUnsigned,
                           [](EditBox& e, u32 v) {
                               e.setLimit(static_cast<i32>(std::min<u32>(v, std::numeric_limits<i32>::max())));
                           }),
    };
}

}  // namespace

void registerEditBoxElement(ElementRegistry& registry) {
    registry.add("editbox", buildLeafElement<EditBox>, editBoxAttributes());
}

}  // namespace gui
