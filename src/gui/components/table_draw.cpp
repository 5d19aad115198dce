// Drawing of the table: background, cell fills and texts, header fills, separators, header
// contents, border lines, scroll shadows and the corner, with sticky headers.

#include <cmath>

#include "gui/components/table.h"
#include "gui/layout/layout_textures.h"
#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/text/text.h"
#include "util/text/text_align.h"
#include "util/text/text_cache.h"

namespace gui {

namespace {

constexpr u32 kTextPoints = 16;
constexpr float kShadow = 24.0f;

ScissorRequest clipOf(Widget& widget, Vec2f position, Vec2f size) {
    ScissorRequest request;
    request.widget = &widget;
    request.x = position.x;
    request.y = position.y;
    request.width = size.x;
    request.height = size.y;
    return request;
}

}  // namespace

void Table::drawText(const std::string& string, Vec2f position, Vec2f size, Vec4f color) {
    if (!textCache_) {
        Font* font = root ? root->defaultFont() : nullptr;
        if (!font) return;
        textCache_ = std::make_unique<TextCache>(*font, color);
    }
    RendererBackend* backend = rendererBackendOf(*this);
    ScissorScope clip(backend, clipOf(*this, position, size));
    if (!clip.visible()) return;
    const float scale = getScale();
    ::Text& text = textCache_->get(string);
    text.setPtSize(static_cast<u32>(static_cast<float>(kTextPoints) * scale));
    text.setBreakWidth(static_cast<u32>(std::max(0.0f, (size.x - 2.0f) * scale)));
    text.setEllipsis(true);
    text.setAlign(TextAlign::Center);
    text.setColor(color);
    const Vec2f extent = text.scaledSize(scale);
    text.draw(snapToPixels(position + (size - extent) * 0.5f, scale), scale);
}

void Table::drawHeaderContent(const Header& header, Vec2f position, Vec2f size) {
    if (const auto* picture = std::get_if<Shared<Texture>>(&header.content)) {
        RendererBackend* backend = rendererBackendOf(*this);
        if (!backend || !hasPicture(*picture)) return;
        ScissorScope clip(backend, clipOf(*this, position, size));
        if (!clip.visible()) return;
        const float height = rowHeight() - 8.0f;
        const Vec2f drawn{height * (*picture)->aspect(), height};
        backend->renderer().drawTexture(**picture, position + (size - drawn) * 0.5f, drawn);
        return;
    }
    const Style& style = header.style ? *header.style : headerStyle;
    drawText(std::get<std::string>(header.content), position, size, style.text);
}

void Table::draw(Painter& painter) {
    Widget::draw(painter);
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) return;
    const Vec2f origin{std::round(cachedPosition.x), std::round(cachedPosition.y)};
    const Vec2f size{std::round(dimensions.x), std::round(dimensions.y)};
    ScissorScope clip(backend, clipOf(*this, origin, size));
    if (!clip.visible()) return;

    const float rowH = rowHeight();
    const float roundedRow = std::round(rowH);
    const float headerWidth = std::round(columnPositions_.empty() ? dimensions.x : dimensions.x * columnPositions_[0]);
    const auto columnWidth = [&](u32 k) { return columnEnd(k) - columnStart(k); };

    backend->fillRect(cellStyle.background, origin, size);
    for (u32 r = 0; r < rowCount_; ++r) {
        for (u32 c = 0; c < columnCount_; ++c) {
            const Cell& cell = cells_[r * columnCount_ + c];
            if (cell.style)
                backend->fillRect(cell.style->background, cellPosition(c + 1, r + 1), {columnWidth(c + 1) + 1, rowH + 1});
        }
    }
    for (u32 r = 0; r < rowCount_; ++r) {
        for (u32 c = 0; c < columnCount_; ++c) {
            const Cell& cell = cells_[r * columnCount_ + c];
            drawText(tableCellText(cell), cellPosition(c + 1, r + 1), {columnWidth(c + 1), rowH},
                     cell.style ? cell.style->text : cellStyle.text);
        }
    }
    for (u32 c = 0; c < columnCount_; ++c) {
        const Style& style = columnHeaders_[c].style ? *columnHeaders_[c].style : headerStyle;
        backend->fillRect(style.background, cellPosition(c + 1, 0), {std::round(columnWidth(c + 1)) + 1, roundedRow + 1});
    }
    for (u32 r = 0; r < rowCount_; ++r) {
        const Style& style = rowHeaders_[r].style ? *rowHeaders_[r].style : headerStyle;
        backend->fillRect(style.background, cellPosition(0, r + 1), {headerWidth + 1, roundedRow + 1});
    }
    {
        const Vec2f from{cellPosition(0, 0).x + headerWidth, origin.y};
        ScissorScope lines(backend, clipOf(*this, from, origin + size - from));
        for (u32 c = 1; c <= columnCount_; ++c) {
            const Vec2f header = cellPosition(c, 0);
            backend->fillRect(headerStyle.verticalLine, header, {1.0f, roundedRow});
            const Vec2f data = cellPosition(c, 1);
            backend->fillRect(cellStyle.verticalLine, data, {1.0f, size.y});
        }
    }
    {
        const Vec2f from{origin.x, cellPosition(0, 0).y + roundedRow};
        ScissorScope lines(backend, clipOf(*this, from, origin + size - from));
        for (u32 r = 1; r <= rowCount_; ++r) {
            const Vec2f header = cellPosition(0, r);
            backend->fillRect(headerStyle.horizontalLine, header, {headerWidth, 1.0f});
            backend->fillRect(cellStyle.horizontalLine, header + Vec2f{headerWidth, 0.0f}, {size.x, 1.0f});
        }
    }
    for (u32 r = 0; r < rowCount_; ++r)
        drawHeaderContent(rowHeaders_[r], cellPosition(0, r + 1), {headerWidth, rowH});

    const Vec2f corner = cellPosition(0, 0);
    backend->fillRect(columnHeaderBorderColor, {origin.x, corner.y + roundedRow}, {size.x, 1.0f});
    backend->fillRect(rowHeaderBorderColor, {corner.x + headerWidth, origin.y}, {1.0f, size.y});

    if (stickyViewport_) {
        const Vec2f view = stickyViewport_->cachedPosition;
        Renderer& renderer = backend->renderer();
        if (origin.y < view.y - 1.0f && hasPicture(gradientTop_))
            renderer.drawTexture(*gradientTop_, {view.x + headerWidth, view.y + rowH + 1.0f},
                                 {size.x - headerWidth, kShadow});
        if (origin.x < view.x - 1.0f && hasPicture(gradientLeft_))
            renderer.drawTexture(*gradientLeft_, {view.x + headerWidth, view.y + rowH}, {kShadow, size.y - rowH});
    }
    for (u32 c = 0; c < columnCount_; ++c)
        drawHeaderContent(columnHeaders_[c], cellPosition(c + 1, 0), {columnWidth(c + 1), rowH});
    backend->fillRect(backgroundColor, corner, {headerWidth, roundedRow});
    if (textCache_) textCache_->sweep();
}

}  // namespace gui
