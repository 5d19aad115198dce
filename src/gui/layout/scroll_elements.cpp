// "scrollbar" and "scroll_box": their factories and attribute handlers.

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/scrollbar.h"

namespace gui {

namespace {

void applyScrollbarAttribute(XmlLayout& layout, const Shared<Scrollbar>& bar, std::string_view name,
                             std::string_view value) {
    const AttributeValue attr{bar->root.get(), name, value};
    if (name == "horizontal") {
        if (bool v; attr.read(parseBool, v)) v ? bar->setHorizontal() : bar->setVertical();
    } else if (name == "vertical") {
        if (bool v; attr.read(parseBool, v)) v ? bar->setVertical() : bar->setHorizontal();
    } else if (name == "handle_size") {
        if (float v; attr.read(parseNumber, v)) bar->setHandleSize(v);
    } else if (name == "value") {
        if (float v; attr.read(parseNumber, v)) bar->setPosition(v, true);
    } else {
        layout.applyCommonAttribute(bar, name, value);
    }
}

void applyScrollBoxAttribute(XmlLayout& layout, const Shared<ScrollBox>& box, std::string_view name,
                             std::string_view value) {
    const AttributeValue attr{box->root.get(), name, value};
    if (name == "align_horiz") {
        if (HorizontalAlign v; attr.read(parseHorizontalAlign, v)) box->setAlignHoriz(static_cast<int>(v));
    } else if (name == "align_vert") {
        if (VerticalAlign v; attr.read(parseVerticalAlign, v)) box->setAlignVert(static_cast<int>(v));
    } else {
        layout.applyCommonAttribute(box, name, value);
    }
}

// Child elements of a scrollbar are not created.
Shared<Widget> buildScrollbar(ElementBuilder& b) {
    Shared<Scrollbar> bar = b.make<Scrollbar>();
    b.applyAttributes(
        [&](std::string_view name, std::string_view value) { applyScrollbarAttribute(b.layout(), bar, name, value); });
    return bar;
}

// The box scrolls its last child element.
Shared<Widget> buildScrollBox(ElementBuilder& b) {
    Shared<ScrollBox> box = b.make<ScrollBox>();
    b.applyAttributes(
        [&](std::string_view name, std::string_view value) { applyScrollBoxAttribute(b.layout(), box, name, value); });
    const std::size_t before = box->children.size();
    b.createChildren(box);
    if (box->children.size() > before) box->setContent(box->children.back());
    return box;
}

}  // namespace

void registerScrollElements(ElementRegistry& registry) {
    registry.add("scrollbar", buildScrollbar);
    registry.add("scroll_box", buildScrollBox);
}

}  // namespace gui
