// "scroll_box": its attributes, then its child elements, the last of which it scrolls.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/scroll_box.h"

namespace gui {

namespace {

AttributeTable scrollBoxAttributes() {
    return {
        attribute<ScrollBox>("align_horiz", parseHorizontalAlign,
                             [](ScrollBox& s, AlignHoriz v) { s.setAlignHoriz(static_cast<int>(v)); }),
        attribute<ScrollBox>("align_vert", parseVerticalAlign,
                             [](ScrollBox& s, AlignVert v) { s.setAlignVert(static_cast<int>(v)); }),
    };
}

Shared<Widget> buildScrollBox(ElementBuilder& b) {
    Shared<ScrollBox> box = b.make<ScrollBox>();
    b.applyAttributes(box);
    const std::size_t before = box->children.size();
    b.createChildren(box);
    if (box->children.size() > before) box->setContent(box->children.back());
    return box;
}

}  // namespace

void registerScrollBoxElement(ElementRegistry& registry) {
    registry.add("scroll_box", buildScrollBox, scrollBoxAttributes());
}

}  // namespace gui
