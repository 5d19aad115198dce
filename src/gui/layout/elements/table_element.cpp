// "table": row and column headers, cells and styles given by child elements, read into the layout
// records first and then handed to gui::Table: the headers, then the cells in document order; a
// style at table level applies at once.

#include <fmt/format.h>

#include "gui/components/table.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_records.h"
#include "gui/layout/element_registry.h"

namespace gui {

namespace {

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

Table::Style toTableStyle(const TableStyle& style) {
    return {style.background, style.verticalBorder, style.horizontalBorder, style.text};
}

std::optional<Table::Style> toTableStyle(const std::optional<TableStyle>& style) {
    if (!style) return std::nullopt;
    return toTableStyle(*style);
}

std::vector<Table::Header> toTableHeaders(std::vector<TableHeader> records) {
    std::vector<Table::Header> headers;
    headers.reserve(records.size());
    for (TableHeader& record : records)
        headers.push_back({std::move(record.text), std::move(record.tooltip), toTableStyle(record.style)});
    return headers;
}

AttributeTable tableAttributes() {
    return {
        attribute<Table>("column_header_border_color", parseColor,
                         [](Table& t, Vec4f v) { t.setColumnHeaderBorderColor(v); }),
        attribute<Table>("row_header_border_color", parseColor, [](Table& t, Vec4f v) { t.setRowHeaderBorderColor(v); }),
    };
}

Shared<Widget> buildTable(ElementBuilder& b) {
    Shared<Table> table = b.make<Table>();
    b.applyAttributes(table);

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
                table->setHeaderStyle(toTableStyle(style.style));
            else if (style.target == "cells")
                table->setCellStyle(toTableStyle(style.style));
            else
                warnInvalidValue(style.target, "style target");
        } else {
            warnInvalidValue(name, "table");
        }
    }

    table->setHeaders(toTableHeaders(std::move(columns)), toTableHeaders(std::move(rows)));
    for (TableCell& cell : cells) {
        // A cell outside the headers' grid has no place in the table.
        if (cell.column >= table->columnCount() || cell.row >= table->rowCount()) {
            warnInvalidValue(fmt::format("col {} row {}", cell.column, cell.row), "cell");
            continue;
        }
        table->setCell({std::move(cell.value), toTableStyle(cell.style)}, {cell.column, cell.row});
    }
    return table;
}

}  // namespace

void registerTableElement(ElementRegistry& registry) { registry.add("table", buildTable, tableAttributes()); }

}  // namespace gui
