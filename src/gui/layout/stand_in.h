#pragma once
// Stand-ins: thin placeholders for layout elements whose widget classes are not written yet.
// A stand-in reports the kind the real widget will report, so screens fetch it by id and kind,
// and keeps what the layout gave it: the attributes its element accepts (each value checked
// against its element's table, so that layouts get the same warnings they will get from the real
// widget) and the table records of its child elements. It draws
// its background, its children and a faint outline, nothing else.
//
// When a widget class arrives, its element replaces the stand-in in the element registry.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/layout/value_kind.h"
#include "gui/layout_enums.h"
#include "gui/widget.h"

namespace gui {

class XmlLayout;

class StandIn : public Widget {
public:
    StandIn(const Shared<Widget>& parent, WidgetType kind, std::string element)
        : Widget(parent), kind_(kind), element_(std::move(element)) {}

    WidgetType getType() const override { return kind_; }
    std::optional<std::string> debugText() const override { return element_; }
    void draw(Painter& painter) override;

    // The element it stands for ("slider", "first" ...).
    const std::string& elementName() const { return element_; }
    // The value last given to the attribute; none when it never was.
    std::optional<std::string> attribute(std::string_view name) const;
    void record(std::string_view name, std::string_view value) { attributes.emplace_back(name, value); }

    // The attributes accepted, in the order applied, with their values as written.
    std::vector<std::pair<std::string, std::string>> attributes;

private:
    WidgetType kind_;
    std::string element_;
};

// Applies one attribute to a stand-in: a name of the table whose value is valid is recorded, an
// invalid value is warned about, and any other name goes to the common attributes.
void applyStandInAttribute(XmlLayout& layout, const Shared<StandIn>& standIn, std::span<const AttributeSpec> table,
                           std::string_view name, std::string_view value);

}  // namespace gui
