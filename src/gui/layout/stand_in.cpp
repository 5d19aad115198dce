#include "gui/layout/stand_in.h"

#include <algorithm>

#include "gui/draw_backend.h"
#include "gui/layout/layout_messages.h"
#include "gui/layout/xml_layout.h"
#include "gui/painter.h"
#include "gui/root.h"

namespace gui {

void StandIn::draw(Painter& painter) {
    Widget::draw(painter);
    Root* r = root.get();
    if (DrawBackend* backend = r ? r->drawBackend() : nullptr)
        backend->outlineRect({1.0f, 1.0f, 1.0f, 0.35f}, painter.currentTransform(), dimensions, 1.0f, false);
}

std::optional<std::string> StandIn::attribute(std::string_view name) const {
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return std::nullopt;
}

void applyStandInAttribute(XmlLayout& layout, const Shared<StandIn>& standIn, std::span<const AttributeSpec> table,
                           std::string_view name, std::string_view value) {
    const auto spec =
        std::find_if(table.begin(), table.end(), [name](const AttributeSpec& entry) { return entry.name == name; });
    if (spec == table.end()) {
        layout.applyCommonAttribute(standIn, name, value);
        return;
    }
    if (isValidValue(standIn->root.get(), spec->kind, value))
        standIn->record(name, value);
    else
        warnInvalidValue(value, name);
}

}  // namespace gui
