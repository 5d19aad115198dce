#pragma once
// gui::Table: a grid of cells with a header row and a header column, drawn by the widget itself
// (no child widgets). Headers hold a text or a picture and a hover hint; cells and headers may
// carry their own colour style; the user resizes columns by dragging their borders; inside a
// scrolled viewport the header row, the header column and the corner stay in view (sticky
// headers), with shadows where content scrolls under them. Serves the layout element "table" and
// the statistics reports' table object.
//
// Column 0 is the header column and row 0 the header row; CellPos counts data cells from 0.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/components/watched_callback.h"
#include "gui/widget.h"
#include "util/math/generic_vec.h"

class Texture;
class TextCache;

namespace gui {

class Tooltip;

class Table : public Widget {
public:
    struct Style {
        Vec4f background{};
        Vec4f verticalLine{};
        Vec4f horizontalLine{};
        Vec4f text{};
    };
    struct Cell {
        std::variant<i32, float, std::string> value = 0;
        std::optional<Style> style;
    };
    struct Header {
        std::variant<std::string, Shared<Texture>> content;
        std::string hint;
        std::optional<Style> style;
    };
    struct CellPos {
        u32 column = 0;
        u32 row = 0;
        friend bool operator==(const CellPos&, const CellPos&) = default;
    };
    using CellClick = Func<bool(CellPos, Cell&)>;
    using ColumnsResized = Func<void(std::vector<float>)>;

    // A boundary this close to the mouse (pixels) is under it.
    static constexpr float BoundaryGrab = 10.0f;
    // A dragged boundary stops this far from its neighbours.
    static constexpr float MinColumnGap = 30.0f;
    static constexpr float RowHeight = 30.0f;

    explicit Table(const Shared<Widget>& parent);
    ~Table() override;

    WidgetType getType() const override { return WidgetType::Graph; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    // The size from the nearest ancestor of fixed size; nothing else is laid out.
    void updateLayout() override;
    // The width follows the parent's.
    void init() override;

    void setHeaders(std::vector<Header> columns, std::vector<Header> rows);
    void setCell(const Cell& cell, CellPos pos);
    void setColumnPositions(const std::vector<float>& positions);
    void clear();
    void setStickyViewport(Widget* viewport);
    void setHeaderStyle(const Style& style) { headerStyle = style; }
    void setCellStyle(const Style& style) { cellStyle = style; }
    void setRowHeaderBorderColor(Vec4f color) { rowHeaderBorderColor = color; }
    void setColumnHeaderBorderColor(Vec4f color) { columnHeaderBorderColor = color; }
    void setOnColumnsResized(WatchedCallback<void(std::vector<float>)> callback) { onColumnsResized = std::move(callback); }
    void setOnCellClick(WatcherMaster& owner, CellClick callable);

    // ---- geometry (layout units; the grid without the sticky shift) ----
    u32 columnCount() const { return columnCount_; }
    u32 rowCount() const { return rowCount_; }
    const std::vector<float>& columnPositions() const { return columnPositions_; }
    const Cell& cellAt(CellPos pos) const { return cells_[pos.row * columnCount_ + pos.column]; }
    float rowHeight() const;
    // Start and end of grid column k (0 the header column) relative to the table.
    float columnStart(u32 k) const;
    float columnEnd(u32 k) const;
    // The grid cell (column, row) under a point in window coordinates; none outside.
    std::optional<CellPos> gridCellAt(Vec2f point) const;
    // The boundary under the mouse; none outside the table or near no boundary.
    std::optional<u32> boundaryAt(Vec2f point) const;
    // The drawn top-left corner of grid cell (column, row), sticky headers applied.
    Vec2f cellPosition(u32 column, u32 row) const;
    bool isDragging() const { return dragging_; }
    Tooltip& hoverLabel() { return *hoverLabel_; }

    Style headerStyle;
    Style cellStyle;
    Vec4f rowHeaderBorderColor{};
    Vec4f columnHeaderBorderColor{};
    WatchedCallback<bool(CellPos, Cell&)> onCellClick;
    WatchedCallback<void(std::vector<float>)> onColumnsResized;

private:
    void updateHover();
    void drawText(const std::string& text, Vec2f position, Vec2f size, Vec4f color);
    void drawHeaderContent(const Header& header, Vec2f position, Vec2f size);

    uniqptr<TextCache> textCache_;
    u32 columnCount_ = 0;
    u32 rowCount_ = 0;
    uniqptr<Tooltip> hoverLabel_;
    std::vector<Header> columnHeaders_;
    std::vector<Header> rowHeaders_;
    std::vector<Cell> cells_;
    std::vector<float> columnPositions_;
    u32 dragBoundary_ = 0;
    bool dragging_ = false;
    Widget* stickyViewport_ = nullptr;
    Shared<Texture> gradientTop_;
    Shared<Texture> gradientLeft_;
    Shared<void> cursorHandle_;
    WatcherMaster watchers_;
};

// A cell's text: integers and floats in their shortest decimal form, texts unchanged.
std::string tableCellText(const Table::Cell& cell);

}  // namespace gui
