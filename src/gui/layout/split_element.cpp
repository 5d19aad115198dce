// "split" and its pane elements "first" and "second". The split's mode is a constructor argument,
// so it is read in a pass of its own before the split exists.

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/stand_in.h"

namespace gui {

namespace {

using K = ValueKind;

constexpr AttributeSpec kSplit[] = {{"splitpos", K::LengthOrPercent}, {"type", K::Orientation}, {"resizable", K::Boolean}};
constexpr AttributeSpec kPane[] = {{"bgcolor", K::Color}, {"buffered", K::Boolean}};

void applyPaneAttribute(XmlLayout& layout, SplitStandIn& split, const Shared<StandIn>& pane, std::string_view name,
                        std::string_view value) {
    // Rounding is one setting of both panes, whichever pane element carries it.
    if (name == "rounded") {
        if (bool rounded; AttributeValue{pane->root.get(), name, value}.read(parseBool, rounded)) {
            split.getFirst()->record(name, value);
            split.getSecond()->record(name, value);
        }
        return;
    }
    applyStandInAttribute(layout, pane, kPane, name, value);
}

Shared<Widget> buildSplit(ElementBuilder& b) {
    SplitMode mode = SplitMode::Stretch;
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        if (name == "mode") AttributeValue{b.root(), name, value}.read(parseSplitMode, mode);
    });

    Shared<SplitStandIn> split = b.make<SplitStandIn>(mode);
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        if (name != "mode") applyStandInAttribute(b.layout(), split, kSplit, name, value);
    });

    const XmlNode panes[] = {b.element().firstChild("first"), b.element().firstChild("second")};
    const Shared<StandIn> paneWidgets[] = {split->getFirst(), split->getSecond()};
    for (int i = 0; i < 2; ++i) {
        if (!panes[i]) continue;
        for (const XmlAttribute& attribute : panes[i].attributes())
            applyPaneAttribute(b.layout(), *split, paneWidgets[i], attribute.name, attribute.value);
        b.layout().createChildren(paneWidgets[i], panes[i]);
    }
    return split;
}

}  // namespace

void registerSplitElement(ElementRegistry& registry) { registry.add("split", buildSplit); }

}  // namespace gui
