// "table": row and column headers, cells and styles given by child elements. Headers are handed to
// the table first, then the cells in document order; a style at table level applies at once.

#include <fmt/format.h>

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/stand_in.h"

namespace gui {

namespace {

constexpr AttributeSpec kTable[] = {
    {"column_header_border_color", ValueKind::Color},
    {"row_header_border_color", ValueKind::Color},
};

struct StyleElement {
    std::string target;
    TableStyle style;
};

StyleElement readStyle(const Root* root, XmlNode element) {
    StyleElement result;
    for (const XmlAttribute& attribute : element.attributes()) {
        const AttributeValue attr{root, attribute.name, attribute.value};
        if (attribute.name == "target")
            result.target = attribute.value;
        else if (attribute.name == "background_color")
            attr.read(parseColor, result.style.background);
        else if (attribute.name == "vertical_border_color")
            attr.read(parseColor, result.style.verticalBorder);
        else if (attribute.name == "horizontal_border_color")
            attr.read(parseColor, result.style.horizontalBorder);
        else if (attribute.name == "text_color")
            attr.read(parseColor, result.style.text);
        else
            warnInvalidValue(attribute.value, attribute.name);
    }
    return result;
}

// The "style" children of a header or cell (the last one wins); other children are refused.
std::optional<TableStyle> readOwnStyle(const Root* root, XmlNode element, std::string_view where) {
    std::optional<TableStyle> style;
    for (const XmlNode& child : element.children()) {
        if (child.name() == "style")
            style = readStyle(root, child).style;
        else
            warnInvalidValue(child.name(), where);
    }
    return style;
}

TableHeader readHeader(const Root* root, XmlNode element) {
    TableHeader header;
    for (const XmlAttribute& attribute : element.attributes()) {
        if (attribute.name == "text")
            header.text = attribute.value;
        else if (attribute.name == "tooltip")
            header.tooltip = attribute.value;
        else
            warnInvalidValue(attribute.value, attribute.name);
    }
    header.style = readOwnStyle(root, element, "row/col");
    return header;
}

TableCell readCell(const Root* root, XmlNode element) {
    TableCell cell;
    for (const XmlAttribute& attribute : element.attributes()) {
        const AttributeValue attr{root, attribute.name, attribute.value};
        if (attribute.name == "row")
            attr.read(parseUnsigned, cell.row);
        else if (attribute.name == "col")
            attr.read(parseUnsigned, cell.column);
        else if (attribute.name == "value")
            cell.value = std::string(attribute.value);
        else
            warnInvalidValue(attribute.value, attribute.name);
    }
    cell.style = readOwnStyle(root, element, "cell");
    return cell;
}

Shared<Widget> buildTable(ElementBuilder& b) {
    Shared<TableStandIn> table = b.make<TableStandIn>();
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        applyStandInAttribute(b.layout(), table, kTable, name, value);
    });

    const Root* root = table->root.get();
    std::vector<TableHeader> rows;
    std::vector<TableHeader> columns;
    std::vector<TableCell> cells;
    for (const XmlNode& child : b.element().children()) {
        const std::string_view name = child.name();
        if (name == "row") {
            rows.push_back(readHeader(root, child));
        } else if (name == "col") {
            columns.push_back(readHeader(root, child));
        } else if (name == "cell") {
            cells.push_back(readCell(root, child));
        } else if (name == "style") {
            const StyleElement style = readStyle(root, child);
            if (style.target == "headers")
                table->setHeaderStyle(style.style);
            else if (style.target == "cells")
                table->setCellStyle(style.style);
            else
                warnInvalidValue(style.target, "style target");
        } else {
            warnInvalidValue(name, "table");
        }
    }

    table->setHeaders(std::move(rows), std::move(columns));
    for (TableCell& cell : cells) {
        const u32 column = cell.column;
        const u32 row = cell.row;
        // A cell outside the headers' grid has no place in the table.
        if (!table->setCell(std::move(cell))) warnInvalidValue(fmt::format("col {} row {}", column, row), "cell");
    }
    return table;
}

}  // namespace

void registerTableElement(ElementRegistry& registry) { registry.add("table", buildTable); }

}  // namespace gui
