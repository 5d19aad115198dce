// The chart canvas on the renderer: clips through the backend's clip stack, shapes and textures
// with the renderer's built-in programs, texts from the chart's cache.

#include "gui/charts/renderer_canvas.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "util/render/renderer.h"
#include "util/render/shape.h"
#include "util/render/texture.h"
#include "util/text/font.h"
#include "util/text/text.h"

namespace gui {

struct ChartTextCache::Entry {
    ::Text text;
    u32 idleSweeps = 0;
};

ChartTextCache::ChartTextCache() = default;
ChartTextCache::~ChartTextCache() = default;

RendererCanvas::RendererCanvas(RendererBackend& backend, Widget& widget, ChartTextCache& texts)
    : backend_(backend), widget_(widget), texts_(texts), scale_(widget.getScale()) {}

RendererCanvas::~RendererCanvas() {
    // A draw that threw between a push and its pop leaves the stack as it found it.
    while (clipDepth_ > 0) popClip();
}

bool RendererCanvas::pushClip(Vec2f position, Vec2f size) {
    ++clipDepth_;
    return backend_.pushScissor(ScissorRequest{&widget_, position.x, position.y, size.x, size.y});
}

void RendererCanvas::popClip() {
    if (clipDepth_ == 0) return;
    --clipDepth_;
    backend_.popScissor();
}

void RendererCanvas::fillRect(Vec4f color, Vec2f position, Vec2f size) {
    backend_.renderer().drawRect(color, position, size);
}

void RendererCanvas::line(Vec4f color, Vec2f from, Vec2f to, float width) {
    backend_.renderer().drawLine(color, from, to, width);
}

void RendererCanvas::dot(Vec4f color, Vec2f centre, float diameter, float edge) {
    if (!(diameter > 0.0f)) return;
    backend_.renderer().drawCircle(centre, diameter, color, edge > 0.0f ? 1.0f / edge : 0.0f);
}

void RendererCanvas::triangles(Vec4f color, std::span<const Vec2f> points) {
    if (points.size() < 3) return;
    Shape shape;
    shape.setTriangles(points);
    shape.setColor(color);
    shape.drawColored(backend_.renderer(), Mat4::identity());
}

void RendererCanvas::texture(const Texture* texture, Vec4f tint, Vec2f position, Vec2f size, Vec2f pivot,
                             float angle) {
    // An empty picture (a heatmap too small for a grid) would sample as black.
    if (!texture || !texture->isValid() || texture->width() == 0 || texture->height() == 0) return;
    backend_.renderer().drawTextureTintedRotated(*texture, tint, position, size, pivot, angle);
}

void RendererCanvas::uploadRgba(Shared<Texture>& into, std::span<const u8> pixels, u32 width, u32 height) {
    auto made = std::make_shared<Texture>();
    made->create(backend_.renderer(), TextureFilter::Linear, 0);
    if (width > 0 && height > 0 && pixels.size() >= std::size_t{width} * height * 4)
        made->upload(pixels.data(), width, height, TextureFormat::RGBA8);
    into = std::move(made);
}

::Text* RendererCanvas::find(const ChartText& text) {
    Root* root = widget_.root.get();
    if (!root) return nullptr;
    Font* font = text.font.empty() ? root->defaultFont() : root->findFontOrNull(text.font);
    if (!font) font = root->defaultFont();
    if (!font) return nullptr;
    const u32 points = static_cast<u32>(std::max(1.0f, text.points * scale_));
    const u32 limit = text.widthLimit > 0.0f ? static_cast<u32>(text.widthLimit * scale_) : ~0u;
    std::string key = fmt::format("{}|{}|{}|{}", text.font, points, limit, text.text);
    auto& slot = texts_.entries[key];
    if (!slot) {
        slot = std::make_unique<ChartTextCache::Entry>();
        slot->text = ::Text(*font);
        slot->text.setPtSize(points);
        slot->text.setBreakWidth(limit);
        slot->text.setEllipsis(limit != ~0u);
        slot->text.setText(text.text);
    }
    slot->idleSweeps = 0;
    return &slot->text;
}

Vec2f RendererCanvas::textSize(const ChartText& text) {
    ::Text* object = find(text);
    return object ? object->scaledSize(scale_) : Vec2f{};
}

void RendererCanvas::text(const ChartText& text, Vec2f position) {
    ::Text* object = find(text);
    if (!object) return;
    object->setColor(text.color);
    object->draw(position, scale_);
}

void RendererCanvas::sweepTexts() {
    for (auto it = texts_.entries.begin(); it != texts_.entries.end();) {
        if (++it->second->idleSweeps > 50)
            it = texts_.entries.erase(it);
        else
            ++it;
    }
}

}  // namespace gui
