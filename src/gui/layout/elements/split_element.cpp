// "split" and its pane elements "first" and "second". The split's mode is a constructor argument,
// so it is read in a pass of its own before the split exists.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"

namespace gui {

namespace {

AttributeTable splitAttributes() {
    return {
        // Read before the split is made.
        acceptedAttribute("mode"),
        // A negative position counts back from the far end: "-30%" puts the divider at 70 %.
        attribute<Split>("splitpos", parseLengthOrPercent,
                         [](Split& s, LengthOrPercent v) {
                             s.setFromEnd(v.value < 0.0f);
                             if (v.percent)
                                 s.setSplitPosPercent(v.value / 100.0f);
                             else
                                 s.setSplitPos(v.value);
                         }),
        attribute<Split>("type", parseOrientation,
                         [](Split& s, Orientation v) { v == Orientation::Vertical ? s.setVertical() : s.setHorizontal(); }),
        attribute<Split>("resizable", parseBool, [](Split& s, bool v) { s.setResizable(v); }),
    };
}

// The split a pane belongs to (its parent, which made it).
Split& splitOf(Buffered& pane) { return static_cast<Split&>(*pane.parent.lock()); }

// The attributes of "first" and "second", applied to the pane widget.
AttributeTable paneAttributes() {
    return {
        attribute<Buffered>("bgcolor", parseColor,
                            [](Buffered& pane, Vec4f v) {
                                Split& split = splitOf(pane);
                                if (split.getFirst().get() == &pane)
                                    split.setFirstBackground(v);
                                else
                                    split.setSecondBackground(v);
                            }),
        attribute<Buffered>("buffered", parseBool,
                            [](Buffered& pane, bool v) { v ? pane.setBuffered(true, false) : pane.setUnbuffered(); }),
        // Rounding is one setting of both panes, whichever pane element carries it.
        attribute<Buffered>("rounded", parseBool,
                            [](Buffered& pane, bool v) {
                                Split& split = splitOf(pane);
                                split.getFirst()->setRounded(v);
                                split.getSecond()->setRounded(v);
                            }),
    };
}

Shared<Widget> buildSplit(ElementBuilder& b) {
    SplitMode mode = SplitMode::Stretch;
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        if (name == "mode") AttributeValue{b.root(), name, value}.read(parseSplitMode, mode);
    });

    Shared<Split> split = b.make<Split>(mode);
    b.applyAttributes(split);

    // The first element of each name configures its pane; other children are not created.
    static const AttributeTable panes = paneAttributes();
    const XmlNode paneElements[] = {b.element().firstChild("first"), b.element().firstChild("second")};
    const Shared<Buffered> paneWidgets[] = {split->getFirst(), split->getSecond()};
    for (int i = 0; i < 2; ++i) {
        if (!paneElements[i]) continue;
        for (const XmlAttribute& attribute : paneElements[i].attributes())
            applyTableAttribute(b.layout(), panes, paneWidgets[i], attribute.name, attribute.value);
        b.layout().createChildren(paneWidgets[i], paneElements[i]);
    }
    return split;
}

}  // namespace

void registerSplitElement(ElementRegistry& registry) { registry.add("split", buildSplit, splitAttributes()); }

}  // namespace gui
