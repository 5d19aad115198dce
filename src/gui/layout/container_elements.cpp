// The containers of layout files, "empty", "flow" and "grid", and "knob": their factories and the
// attribute handlers of the flow and the grid.

#include "gui/knob.h"
#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"

namespace gui {

void XmlLayout::applyFlowAttribute(const Shared<Flow>& flow, std::string_view name, std::string_view value) {
    const AttributeValue attr{flow->root.get(), name, value};
    if (name == "direction") {
        if (FlowDirection v; attr.read(parseFlowDirection, v)) flow->setDirection(v);
    } else if (name == "spacing") {
        if (float v; attr.read(parseNumber, v)) flow->setSpacing(v);
    } else if (name == "align_horiz") {
        if (HorizontalAlign v; attr.read(parseHorizontalAlign, v)) flow->setAlignHoriz(v);
    } else if (name == "align_vert") {
        if (VerticalAlign v; attr.read(parseVerticalAlign, v)) flow->setAlignVert(v);
    } else if (name == "inner_align_horiz") {
        if (HorizontalAlign v; attr.read(parseHorizontalAlign, v)) flow->setInnerAlignHoriz(v);
    } else if (name == "inner_align_vert") {
        if (VerticalAlign v; attr.read(parseVerticalAlign, v)) flow->setInnerAlignVert(v);
    } else if (name == "stretch_mode") {
        if (FlowStretchMode v; attr.read(parseFlowStretchMode, v)) flow->setStretchMode(v);
    } else if (name == "reposition_children") {
        if (bool v; attr.read(parseBool, v)) flow->setRepositionChildren(v);
    } else if (name == "align_direct") {
        // There is no way back from aligning directly: false leaves the flow as it is.
        if (bool v; attr.read(parseBool, v) && v) flow->setAlignDirect();
    } else if (name == "translucent") {
        if (bool v; attr.read(parseBool, v)) flow->setTranslucent(v);
    } else {
        applyCommonAttribute(flow, name, value);
    }
}

namespace {

// A count of 0 would leave the grid without columns (rows) to put its cells in; one past the
// maximum would make every layout pass walk that many tracks.
bool isUsableCount(u32 count) { return count > 0 && count <= Grid::MaxLayoutCount; }

bool readCount(const AttributeValue& attr, u32& out) {
    u32 count = 0;
    if (!attr.read(parseUnsigned, count)) return false;
    if (!isUsableCount(count)) {
        warnInvalidValue(attr.value, attr.name);
        return false;
    }
    out = count;
    return true;
}

}  // namespace

void XmlLayout::applyGridAttribute(const Shared<Grid>& grid, std::string_view name, std::string_view value) {
    const AttributeValue attr{grid->root.get(), name, value};
    if (name == "layout") {
        GenericVec::Vec2<u32> shape;
        if (!attr.read(parseUnsignedPair, shape)) return;
        if (!isUsableCount(shape.x) || !isUsableCount(shape.y)) {
            warnInvalidValue(value, name);
            return;
        }
        grid->setLayout(shape.x, shape.y);
    } else if (name == "rows") {
        if (u32 v; readCount(attr, v)) grid->setRows(v);
    } else if (name == "columns") {
        if (u32 v; readCount(attr, v)) grid->setColumns(v);
    } else if (name == "row_heights") {
        if (std::vector<SizeEntry> v; attr.read(parseSizeList, v)) grid->setRowHeights(std::move(v));
    } else if (name == "column_widths") {
        if (std::vector<SizeEntry> v; attr.read(parseSizeList, v)) grid->setColumnWidths(std::move(v));
    } else if (name == "spacing") {
        if (float v; attr.read(parseNumber, v)) grid->setSpacing(v);
    } else {
        applyCommonAttribute(grid, name, value);
    }
}

void registerContainerElements(ElementRegistry& registry) {
    registry.add("empty", [](ElementBuilder& b) -> Shared<Widget> {
        Shared<Empty> empty = b.make<Empty>();
        b.createChildren(empty);
        b.applyAttributes([&](std::string_view name, std::string_view value) {
            b.layout().applyCommonAttribute(empty, name, value);
        });
        return empty;
    });

    registry.add("flow", [](ElementBuilder& b) -> Shared<Widget> {
        Shared<Flow> flow = b.make<Flow>();
        b.createChildren(flow);
        b.applyAttributes(
            [&](std::string_view name, std::string_view value) { b.layout().applyFlowAttribute(flow, name, value); });
        // A flow places itself (alignment in its parent); a position written on it does not last.
        flow->setPosition({0.0f, 0.0f});
        return flow;
    });

    registry.add("grid", [](ElementBuilder& b) -> Shared<Widget> {
        Shared<Grid> grid = b.make<Grid>();
        b.createChildren(grid);
        b.applyAttributes(
            [&](std::string_view name, std::string_view value) { b.layout().applyGridAttribute(grid, name, value); });
        return grid;
    });

    registry.add("knob", [](ElementBuilder& b) -> Shared<Widget> {
        Shared<Knob> knob = b.make<Knob>();
        b.applyAttributes([&](std::string_view name, std::string_view value) {
            b.layout().applyCommonAttribute(knob, name, value);
        });
        return knob;
    });
}

}  // namespace gui
