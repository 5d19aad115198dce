// "text" and "label": one text widget, with its label mode off or on (a label takes the width of
// its text); child elements are not created.

#include <algorithm>

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/text.h"
#include "util/float_to_int.h"

namespace gui {

namespace {

AttributeTable textAttributes() {
    return {
        attribute<Text>("font", parseText, [](Text& t, std::string_view v) { t.setFont(v); }),
        attribute<Text>("text", parseText, [](Text& t, std::string_view v) { t.setText(v); }),
        attribute<Text>("translation", parseText, [](Text& t, std::string_view v) { t.setTranslation(v); }),
        attribute<Text>("uppercase", parseBool, [](Text& t, bool v) { t.setUppercase(v); }),
        attribute<Text>("align", parseAlignPair, [](Text& t, AlignPair v) { t.setAlign(v.horizontal, v.vertical); }),
        attribute<Text>("ptsize", parseUnsigned, [](Text& t, u32 v) { t.setPtSize(v); }),
        attribute<Text>("color", parseColor, [](Text& t, Vec4f v) { t.setColor(v); }),
        attribute<Text>("shadow_color", parseColor, [](Text& t, Vec4f v) { t.setShadow(true, v, 1.0f); }),
        // A negative width would wrap nowhere or everywhere: refused like any bad value.
        attribute<Text>("break_width", parseAutoOrNumber,
                        [](Text& t, AutoOrNumber v) {
                            if (v.isAuto) {
                                t.setBreakWidthAuto();
                            } else if (v.value < 0.0f) {
                                return false;
                            } else {
                                t.setBreakWidth(
                                    static_cast<u32>(std::min<i64>(truncateToInt64(v.value), Text::NoBreak)));
                            }
                            return true;
                        }),
        // There is no way back from a vertical text: false leaves it as it is.
        attribute<Text>("vertical", parseBool,
                        [](Text& t, bool v) {
                            if (v) t.setVertical();
                        }),
        attribute<Text>("ellipsis", parseBool, [](Text& t, bool v) { t.setEllipsis(v); }),
        attribute<Text>("line_spacing", parseNumber, [](Text& t, float v) { t.setLineSpacing(v); }),
    };
}

ElementFactory textFactory(bool labelMode) {
    return [labelMode](ElementBuilder& b) -> Shared<Widget> {
        Shared<Text> text = b.make<Text>();
        text->setLabelMode(labelMode);
        if (const std::optional<u32> ptSize = b.layout().defaultPtSize()) text->setPtSize(*ptSize);
        b.applyAttributes(text);
        return text;
    };
}

}  // namespace

void registerTextElements(ElementRegistry& registry) {
    registry.add("text", textFactory(false), textAttributes());
    registry.add("label", textFactory(true), textAttributes());
}

}  // namespace gui
