#include "gui/widgets/grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace gui {

namespace {

// A grid's cell: holds the one widget added to the grid and tells the grid when that widget's
// size changed, so that the grid places its cells again.
class GridCell final : public Widget {
public:
    explicit GridCell(const Shared<Widget>& parent) : Widget(parent) {}

    WidgetType getType() const override { return WidgetType::Custom; }

    void updateLayout() override {
        Widget::updateLayout();
        if (children.empty()) return;
        const Vec2f size = children.front()->dimensions;
        // Compared as bits: a NaN size ("automatic") must not count as a change every time.
        if (followed_ && std::memcmp(&*followed_, &size, sizeof size) == 0) return;
        followed_ = size;
        if (const Shared<Widget> grid = parent.lock()) grid->markDirty();
    }

private:
    std::optional<Vec2f> followed_;
};

// The length of one share: what is left of the total after the spacing and the fixed tracks,
// divided by the total weight of the share tracks.
float shareUnit(float total, u32 count, float spacing, const std::vector<SizeEntry>& sizes) {
    float left = total - (static_cast<float>(count) - 1.0f) * spacing;
    float weight = 0.0f;
    const std::size_t listed = std::min<std::size_t>(count, sizes.size());
    for (std::size_t i = 0; i < listed; ++i) {
        if (sizes[i].isAuto)
            weight += sizes[i].value;
        else
            left -= sizes[i].value;
    }
    weight += static_cast<float>(count - listed);
    // Only fixed tracks: no share is ever asked for. Fixed tracks longer than the total leave
    // nothing to share, not a negative length.
    return weight > 0.0f ? std::max(0.0f, left / weight) : 0.0f;
}

float trackLength(std::size_t index, const std::vector<SizeEntry>& sizes, float unit) {
    if (index >= sizes.size()) return unit;
    const SizeEntry& size = sizes[index];
    return size.isAuto ? size.value * unit : size.value;
}

// The length of all the tracks end to end with the spacing between them.
float span(u32 count, float spacing, const std::vector<SizeEntry>& sizes, float unit) {
    if (count == 0) return 0.0f;
    float total = (static_cast<float>(count) - 1.0f) * spacing;
    for (u32 i = 0; i < count; ++i) total += trackLength(i, sizes, unit);
    return total;
}

u32 ceilDiv(std::size_t count, u32 divisor) {
    return static_cast<u32>(std::ceil(static_cast<float>(count) / static_cast<float>(divisor)));
}

std::string countText(const std::optional<u32>& count) { return count ? std::to_string(*count) : "?"; }

}  // namespace

Grid::~Grid() {
    columnSizes_.clear();
    rowSizes_.clear();
}

std::string Grid::debugString() const {
    return fmt::format("{} rows={} cols={}", Widget::debugString(), countText(rows_), countText(columns_));
}

Widget* Grid::getContent() {
    auto cell = std::make_shared<GridCell>(shared_from_this());
    cell->init();
    addChildDirect(cell);
    return cell.get();
}

void Grid::setSpacing(float value) {
    if (spacing_ == value) return;
    spacing_ = value;
    markDirty();
}

void Grid::setColumns(u32 count) {
    if (count == 0)
        columns_.reset();
    else
        columns_ = count;
    markDirty();
}

void Grid::setRows(u32 count) {
    if (count == 0)
        rows_.reset();
    else
        rows_ = count;
    markDirty();
}

void Grid::setLayout(u32 columnCount, u32 rowCount) {
    setColumns(columnCount);
    setRows(rowCount);
}

void Grid::setColumnWidths(std::vector<SizeEntry> sizes) {
    columnSizes_ = std::move(sizes);
    markDirty();
}

void Grid::setRowHeights(std::vector<SizeEntry> sizes) {
    rowSizes_ = std::move(sizes);
    markDirty();
}

Grid::Shape Grid::getShape() const {
    const std::size_t n = children.size();
    if (columns_ && rows_) return {*columns_, *rows_};
    if (columns_) return {*columns_, ceilDiv(n, *columns_)};
    if (rows_) return {ceilDiv(n, *rows_), *rows_};
    switch (n) {
        case 0: return {0, 0};
        case 1: return {1, 1};
        case 2: return {1, 2};
        case 3:
        case 4: return {2, 2};
        case 5:
        case 6: return {3, 2};
        case 7:
        case 8: return {4, 2};
        case 9: return {3, 3};
        case 10:
        case 11:
        case 12: return {4, 3};
        default: return {static_cast<u32>(n / 3), static_cast<u32>(n / 3)};
    }
}

void Grid::updateLayout() {
    Widget::updateLayout();
    Vec2f size = dimensions;
    const Shape shape = getShape();
    const bool widthFollowsParent = getWidthFromParent().has_value();
    const bool heightFollowsParent = getHeightFromParent().has_value();

    // A single row as wide as the parent is as high as its tallest content.
    if ((columns_ || rows_) && shape.rows == 1 && widthFollowsParent && !heightFollowsParent) {
        size.y = 0.0f;
        for (const Shared<Widget>& cell : children) {
            if (!cell->children.empty()) size.y = std::max(size.y, cell->children.front()->dimensions.y);
        }
    }

    // Rows go on past the shape's count when there are more cells than it holds. Shares are
    // divided among the rows really placed (or the count given, when more), so that the grid's
    // own size stays what it was: dividing among fewer or more would shrink or grow it at every
    // layout.
    const u32 placedRows = shape.columns > 0 ? ceilDiv(children.size(), shape.columns) : 0;
    const u32 rowCount = std::max(shape.rows, placedRows);
    const float unitW = shareUnit(size.x, shape.columns, spacing_, columnSizes_);
    const float unitH = shareUnit(size.y, rowCount, spacing_, rowSizes_);

    Vec2f cursor{};
    std::size_t row = 0;
    Vec2f extent{};
    for (std::size_t i = 0; i < children.size() && shape.columns > 0; ++i) {
        const Shared<Widget> cell = children[i];
        const std::size_t column = i % shape.columns;
        const Vec2f cellSize{trackLength(column, columnSizes_, unitW), trackLength(row, rowSizes_, unitH)};
        cell->setRect(cursor, cellSize);
        if (!cell->children.empty()) {
            const Shared<Widget> content = cell->children.front();
            const ComputedAxes own = content->computedAxes();
            content->setDimensions(
                {own.width ? content->dimensions.x : cellSize.x, own.height ? content->dimensions.y : cellSize.y});
        }
        extent.x = std::max(extent.x, cursor.x + cellSize.x);
        extent.y = std::max(extent.y, cursor.y + cellSize.y);
        if (column + 1 == shape.columns) {
            cursor = {0.0f, cursor.y + cellSize.y + spacing_};
            ++row;
        } else {
            cursor.x += cellSize.x + spacing_;
        }
    }

    // Without a size from the parent the grid spans all its tracks, placed or not.
    if (!widthFollowsParent) size.x = std::max(extent.x, span(shape.columns, spacing_, columnSizes_, unitW));
    if (!heightFollowsParent) size.y = std::max(extent.y, span(rowCount, spacing_, rowSizes_, unitH));
    if (!(size == dimensions)) {
        // Marks the parent too.
        setDimensions(size);
        markComputedChildrenDirty();
    }
}

}  // namespace gui
