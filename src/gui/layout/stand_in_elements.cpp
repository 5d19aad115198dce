// The elements served by stand-ins until their widget classes exist, each with the attribute
// table of its element. Names outside a table go to the common attributes.

#include <string>

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/stand_in.h"

namespace gui {

namespace {

using K = ValueKind;

// Elements without attributes of their own: everything is a common attribute.
constexpr std::span<const AttributeSpec> kCommonOnly{};

enum class Children : u8 { None, AfterAttributes };

struct StandInElement {
    const char* name;
    WidgetType kind;
    std::span<const AttributeSpec> attributes;
    Children children = Children::None;
};

// The common creation steps, then children and attributes in the element's order.
ElementFactory standInFactory(const StandInElement& element) {
    return [element](ElementBuilder& b) -> Shared<Widget> {
        Shared<StandIn> standIn = b.make<StandIn>(element.kind, std::string(element.name));
        b.applyAttributes([&](std::string_view name, std::string_view value) {
            applyStandInAttribute(b.layout(), standIn, element.attributes, name, value);
        });
        if (element.children == Children::AfterAttributes) b.createChildren(standIn);
        return standIn;
    };
}

void addStandIns(ElementRegistry& registry, std::span<const StandInElement> elements) {
    for (const StandInElement& element : elements) registry.add(element.name, standInFactory(element));
}

}  // namespace

void registerStandInElements(ElementRegistry& registry) {
    static constexpr StandInElement kElements[] = {
        {"multiselect_list", WidgetType::MultiselectList, kCommonOnly},
    };
    addStandIns(registry, kElements);
}

}  // namespace gui
