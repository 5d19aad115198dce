#pragma once
// The chart canvas on the GUI's renderer backend. The text objects live in a ChartTextCache that
// the chart keeps between draws; the canvas itself is made for one draw.

#include <string>
#include <unordered_map>

#include "gui/charts/chart_canvas.h"

class Text;

namespace gui {

class RendererBackend;
class Widget;

// Laid-out label texts of one chart, by font, size, width limit and string; an entry not drawn
// in 50 sweeps is dropped.
class ChartTextCache {
public:
    ChartTextCache();
    ~ChartTextCache();
    ChartTextCache(const ChartTextCache&) = delete;
    ChartTextCache& operator=(const ChartTextCache&) = delete;

    struct Entry;
    std::unordered_map<std::string, uniqptr<Entry>> entries;
};

class RendererCanvas final : public ChartCanvas {
public:
    // The widget gives the UI scale, the root's fonts and the clips' scale.
    RendererCanvas(RendererBackend& backend, Widget& widget, ChartTextCache& texts);
    ~RendererCanvas() override;

    bool pushClip(Vec2f position, Vec2f size) override;
    void popClip() override;
    void fillRect(Vec4f color, Vec2f position, Vec2f size) override;
    void line(Vec4f color, Vec2f from, Vec2f to, float width) override;
    void dot(Vec4f color, Vec2f centre, float diameter, float edge) override;
    void triangles(Vec4f color, std::span<const Vec2f> points) override;
    void texture(const Texture* texture, Vec4f tint, Vec2f position, Vec2f size, Vec2f pivot, float angle) override;
    void uploadRgba(Shared<Texture>& into, std::span<const u8> pixels, u32 width, u32 height) override;
    Vec2f textSize(const ChartText& text) override;
    void text(const ChartText& text, Vec2f position) override;
    void sweepTexts() override;

private:
    ::Text* find(const ChartText& text);

    RendererBackend& backend_;
    Widget& widget_;
    ChartTextCache& texts_;
    float scale_ = 1.0f;
    u32 clipDepth_ = 0;
};


}  // namespace gui
