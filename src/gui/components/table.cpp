// The table's data, layout, hit tests, column drags, cell clicks and header hints.

#include "gui/components/table.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "gui/event.h"
#include "gui/layout/layout_textures.h"
#include "gui/native_window.h"
#include "gui/root.h"
#include "gui/widgets/tooltip.h"
#include "util/text/text_cache.h"

namespace gui {

namespace {

// The east-west resize cursor of the window layer.
constexpr u8 kResizeCursor = 3;

TooltipDesc hoverlessLabel() {
    TooltipDesc desc;
    desc.hover = false;
    return desc;
}

}  // namespace

std::string tableCellText(const Table::Cell& cell) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        cell.value);
}

Table::Table(const Shared<Widget>& parent) : Widget(parent) {
    setBackgroundRadius(0);
    if (Root* r = root.get()) {
        headerStyle = {r->getColor("accent"), r->getColor("background_dark"), r->getColor("background_dark"),
                       r->getColor("black")};
        cellStyle = {r->getColor("background_light"), r->getColor("background_dark"), r->getColor("background_dark"),
                     r->getColor("light")};
    }
    gradientTop_ = layoutTexture(root.get(), "gui/gradient_top.webp");
    gradientLeft_ = layoutTexture(root.get(), "gui/gradient_left.webp");
    hoverLabel_ = std::make_unique<Tooltip>(*this, watchers_, hoverlessLabel());
}

Table::~Table() {
    cursorHandle_.reset();
    hoverLabel_.reset();
}

void Table::init() { setWidthFromParent(0); }

// ---- data ----

void Table::setHeaders(std::vector<Header> columns, std::vector<Header> rows) {
    columnHeaders_ = std::move(columns);
    rowHeaders_ = std::move(rows);
    columnCount_ = static_cast<u32>(columnHeaders_.size());
    rowCount_ = static_cast<u32>(rowHeaders_.size());
    cells_.assign(static_cast<std::size_t>(columnCount_) * rowCount_, Cell{});
    if (columnPositions_.size() != columnCount_) {
        columnPositions_.resize(columnCount_);
        for (u32 k = 0; k < columnCount_; ++k)
            columnPositions_[k] = static_cast<float>(k + 1) / static_cast<float>(columnCount_ + 1);
    }
    markDirty();
    invalidate();
}

void Table::setCell(const Cell& cell, CellPos pos) {
    // A position outside the grid is a caller error; it is ignored rather than written past the end.
    if (pos.column >= columnCount_ || pos.row >= rowCount_) return;
    cells_[pos.row * columnCount_ + pos.column] = cell;
    invalidate();
}

void Table::setColumnPositions(const std::vector<float>& positions) {
    const std::size_t m = positions.size();
    columnPositions_.resize(columnCount_);
    for (u32 k = 0; k < columnCount_; ++k) {
        columnPositions_[k] = k < m ? positions[k] * static_cast<float>(m + 1) / static_cast<float>(columnCount_ + 1)
                                    : static_cast<float>(k + 1) / static_cast<float>(columnCount_ + 1);
    }
    invalidate();
}

void Table::clear() {
    cells_.clear();
    columnHeaders_.clear();
    rowHeaders_.clear();
    columnCount_ = 0;
    rowCount_ = 0;
    columnPositions_.clear();
    invalidate();
}

void Table::setStickyViewport(Widget* viewport) {
    stickyViewport_ = viewport;
    invalidate();
}

void Table::setOnCellClick(WatcherMaster& owner, CellClick callable) {
    onCellClick = WatchedCallback<bool(CellPos, Cell&)>(owner, std::move(callable));
}

// ---- layout and geometry ----

void Table::updateLayout() {
    if (onLayout) onLayout();
    Widget* anchor = findSizeAnchor(this);
    if (!anchor) return;
    const float columns = static_cast<float>(columnCount_ + 1);
    const float width = std::min(300.0f * columns, std::max(100.0f * columns, anchor->getInnerWidth() - 16.0f));
    setDimensions({width, RowHeight * static_cast<float>(rowCount_ + 1)});
}

float Table::rowHeight() const { return dimensions.y / static_cast<float>(rowCount_ + 1); }

float Table::columnStart(u32 k) const {
    if (k == 0) return 0.0f;
    return dimensions.x * columnPositions_[k - 1];
}

float Table::columnEnd(u32 k) const {
    if (k < columnPositions_.size()) return dimensions.x * columnPositions_[k];
    return dimensions.x;
}

std::optional<Table::CellPos> Table::gridCellAt(Vec2f point) const {
    const Vec2f local = point - cachedPosition;
    if (local.x < 0 || local.y < 0 || local.x > dimensions.x || local.y > dimensions.y) return std::nullopt;
    const u32 n = static_cast<u32>(columnPositions_.size());
    for (u32 k = 0; k <= n; ++k) {
        if (local.x >= columnStart(k) && local.x < columnEnd(k)) {
            const u32 row = static_cast<u32>(local.y / rowHeight());
            if (k > columnCount_ || row > rowCount_) return std::nullopt;
            return CellPos{k, row};
        }
    }
    return std::nullopt;
}

std::optional<u32> Table::boundaryAt(Vec2f point) const {
    const Vec2f local = point - cachedPosition;
    if (columnCount_ < 1 || local.x < 0 || local.y < 0 || local.x > dimensions.x || local.y > dimensions.y)
        return std::nullopt;
    for (u32 k = 0; k < columnCount_; ++k) {
        const float x = k < columnPositions_.size() ? dimensions.x * columnPositions_[k] : dimensions.x;
        if (std::abs(x - local.x) < BoundaryGrab) return k;
    }
    return std::nullopt;
}

Vec2f Table::cellPosition(u32 column, u32 row) const {
    Vec2f at = cachedPosition + Vec2f{columnStart(column), static_cast<float>(row) * rowHeight()};
    if (stickyViewport_) {
        const Vec2f viewport = stickyViewport_->cachedPosition;
        if (row == 0) at.y = std::max(at.y, std::round(viewport.y));
        if (column == 0) at.x = std::max(at.x, std::round(viewport.x));
    }
    return {std::round(at.x), std::round(at.y)};
}

// ---- events ----

bool Table::onEvent(Event& event) {
    const Root* r = root.get();
    const Vec2f mouse = r ? r->getMousePos() : Vec2f{NeverDrawn, NeverDrawn};
    switch (event.kind) {
        case EventKind::MouseDown: {
            if (event.mouse.button == MouseButton::Left) {
                if (const std::optional<u32> boundary = boundaryAt(mouse)) {
                    dragBoundary_ = *boundary;
                    dragging_ = true;
                    return true;
                }
            }
            if (event.mouse.button != MouseButton::Left || !onCellClick.isLive()) return false;
            const std::optional<CellPos> at = gridCellAt(mouse);
            if (!at || at->column < 1 || at->row < 1) return false;
            const CellPos pos{at->column - 1, at->row - 1};
            const auto callable = onCellClick.callable;
            return (*callable)(pos, cells_[pos.row * columnCount_ + pos.column]);
        }
        case EventKind::MouseMove: {
            updateHover();
            if (dragging_ && dimensions.x > 0.0f) {
                const float x = (mouse.x - cachedPosition.x) / dimensions.x;
                const u32 d = dragBoundary_;
                const std::size_t n = columnPositions_.size();
                const float gap = MinColumnGap / dimensions.x;
                const float lower = (d > 0 ? columnPositions_[d - 1] : 0.0f) + gap;
                const float upper = (d + 1 < n ? columnPositions_[d + 1] : 1.0f) - gap;
                columnPositions_[d] = std::min(std::max(x, lower), upper);
                invalidate();
            }
            NativeWindow* window = r ? r->nativeWindow() : nullptr;
            if (boundaryAt(mouse)) {
                if (!cursorHandle_ && window) cursorHandle_ = window->holdCursor(kResizeCursor);
            } else {
                cursorHandle_.reset();
            }
            return false;
        }
        case EventKind::MouseUp:
            if (!dragging_) return false;
            dragging_ = false;
            if (onColumnsResized.isLive()) {
                const auto callable = onColumnsResized.callable;
                (*callable)(columnPositions_);
            }
            return true;
        default:
            return false;
    }
}

void Table::updateHover() {
    const Root* r = root.get();
    const Vec2f mouse = r ? r->getMousePos() : Vec2f{NeverDrawn, NeverDrawn};
    if (stickyViewport_) {
        const Vec2f at = stickyViewport_->cachedPosition;
        const Vec2f size = stickyViewport_->dimensions;
        if (mouse.x < at.x || mouse.y < at.y || mouse.x > at.x + size.x || mouse.y > at.y + size.y) {
            hoverLabel_->hide();
            return;
        }
    }
    const std::optional<CellPos> at = gridCellAt(mouse);
    const Header* header = nullptr;
    if (at && at->row == 0 && at->column >= 1) header = &columnHeaders_[at->column - 1];
    if (at && at->column == 0 && at->row >= 1) header = &rowHeaders_[at->row - 1];
    if (!header || header->hint.empty()) {
        hoverLabel_->hide();
        return;
    }
    const Vec2f position = cellPosition(at->column, at->row);
    hoverLabel_->setText(header->hint);
    hoverLabel_->setAnchor(position, {columnEnd(at->column) - columnStart(at->column), rowHeight()});
    hoverLabel_->show(*this, watchers_);
}

}  // namespace gui
