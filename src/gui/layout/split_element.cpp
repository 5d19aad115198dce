// "split" and its pane elements "first" and "second". The split's mode is a constructor argument,
// so it is read in a pass of its own before the split exists.

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"

namespace gui {

namespace {

void applySplitAttribute(XmlLayout& layout, const Shared<Split>& split, std::string_view name,
                         std::string_view value) {
    const AttributeValue attr{split->root.get(), name, value};
    if (name == "splitpos") {
        // A negative position counts back from the far end: "-30%" puts the divider at 70 %.
        if (LengthOrPercent v; attr.read(parseLengthOrPercent, v)) {
            split->setFromEnd(v.value < 0.0f);
            if (v.percent)
                split->setSplitPosPercent(v.value / 100.0f);
            else
                split->setSplitPos(v.value);
        }
    } else if (name == "type") {
        if (Orientation v; attr.read(parseOrientation, v)) {
            if (v == Orientation::Vertical)
                split->setVertical();
            else
                split->setHorizontal();
        }
    } else if (name == "resizable") {
        if (bool v; attr.read(parseBool, v)) split->setResizable(v);
    } else {
        layout.applyCommonAttribute(split, name, value);
    }
}

void applyPaneAttribute(XmlLayout& layout, Split& split, const Shared<Buffered>& pane, bool first,
                        std::string_view name, std::string_view value) {
    const AttributeValue attr{pane->root.get(), name, value};
    if (name == "bgcolor") {
        if (Vec4f v; attr.read(parseColor, v)) first ? split.setFirstBackground(v) : split.setSecondBackground(v);
    } else if (name == "buffered") {
        if (bool v; attr.read(parseBool, v)) v ? pane->setBuffered(true, false) : pane->setUnbuffered();
    } else if (name == "rounded") {
        // Rounding is one setting of both panes, whichever pane element carries it.
        if (bool v; attr.read(parseBool, v)) {
            split.getFirst()->setRounded(v);
            split.getSecond()->setRounded(v);
        }
    } else {
        layout.applyCommonAttribute(pane, name, value);
    }
}

Shared<Widget> buildSplit(ElementBuilder& b) {
    SplitMode mode = SplitMode::Stretch;
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        if (name == "mode") AttributeValue{b.root(), name, value}.read(parseSplitMode, mode);
    });

    Shared<Split> split = b.make<Split>(mode);
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        if (name != "mode") applySplitAttribute(b.layout(), split, name, value);
    });

    // The first element of each name configures its pane; other children are not created.
    const XmlNode panes[] = {b.element().firstChild("first"), b.element().firstChild("second")};
    const Shared<Buffered> paneWidgets[] = {split->getFirst(), split->getSecond()};
    for (int i = 0; i < 2; ++i) {
        if (!panes[i]) continue;
        for (const XmlAttribute& attribute : panes[i].attributes())
            applyPaneAttribute(b.layout(), *split, paneWidgets[i], i == 0, attribute.name, attribute.value);
        b.layout().createChildren(paneWidgets[i], panes[i]);
    }
    return split;
}

}  // namespace

void registerSplitElement(ElementRegistry& registry) { registry.add("split", buildSplit); }

}  // namespace gui
