#pragma once
// gui::Grid: arranges its children in columns and rows. Every widget added to a grid is wrapped
// in a cell of its own (a custom widget that follows its content's size); the grid sizes and
// places the cells: a column or row has a fixed size or a share of the remaining space
// (beyond its list, a share of weight 1), neighbouring cells are separated by the spacing, and a
// cell's content is stretched to the cell on every axis on which it does not size itself. The
// shape is given (columns, rows or both) or chosen from the number of cells.

#include <optional>
#include <string>
#include <vector>

#include "gui/value_parsers.h"
#include "gui/widget.h"

namespace gui {

class Grid : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Grid;

    // Columns and rows the layout uses.
    struct Shape {
        u32 columns = 0;
        u32 rows = 0;
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    // The most columns (rows) a layout file may give a grid. A layout pass walks every track,
    // and layouts also arrive over the network (news pages): a count near the 32-bit limit
    // would stall every pass. No real layout comes near it.
    static constexpr u32 MaxLayoutCount = 1024;

    explicit Grid(const Shared<Widget>& parent) : Widget(parent) {}
    ~Grid() override;

    // The base line, then the row and column counts ("?" when not given).
    std::string debugString() const override;
    WidgetType getType() const override { return Kind; }
    void updateLayout() override;
    // Makes a new cell and returns it: addChild on a grid puts the child into a cell of its own.
    // Raises std::bad_weak_ptr when the grid is not owned by a shared pointer.
    Widget* getContent() override;

    void setSpacing(float value);
    // A count of 0 is no count: it unsets the columns (rows), which then follow the number of
    // cells again.
    void setColumns(u32 count);
    void setRows(u32 count);
    void setLayout(u32 columns, u32 rows);
    // Sizes of the first columns (rows): a number is a fixed length, "auto" a share of its
    // weight.
    void setColumnWidths(std::vector<SizeEntry> sizes);
    void setRowHeights(std::vector<SizeEntry> sizes);

    float spacing() const { return spacing_; }
    std::optional<u32> columns() const { return columns_; }
    std::optional<u32> rows() const { return rows_; }
    const std::vector<SizeEntry>& columnWidths() const { return columnSizes_; }
    const std::vector<SizeEntry>& rowHeights() const { return rowSizes_; }
    Shape getShape() const;

private:
    float spacing_ = 0.0f;
    std::optional<u32> columns_;
    std::optional<u32> rows_;
    std::vector<SizeEntry> columnSizes_;
    std::vector<SizeEntry> rowSizes_;
};

}  // namespace gui
