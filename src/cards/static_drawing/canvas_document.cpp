#include "cards/static_drawing/canvas_document.h"

#include "util/math/mat4.h"
#include "util/render/polyline.h"
#include "util/render/renderer.h"

CanvasDocument::CanvasDocument() = default;
CanvasDocument::~CanvasDocument() = default;

void CanvasDocument::beginStroke(Vec2f at, Vec4f colour, float width) {
    strokes_.push_back({{at}, colour, width});
    drawing_ = true;
}

void CanvasDocument::extendStroke(Vec2f at) {
    if (!drawing_ || strokes_.empty()) return;
    std::vector<Vec2f>& points = strokes_.back().points;
    // A pointer that did not move adds nothing.
    if (!points.empty() && points.back().x == at.x && points.back().y == at.y) return;
    points.push_back(at);
}

void CanvasDocument::endStroke() { drawing_ = false; }

void CanvasDocument::clear() {
    strokes_.clear();
    drawing_ = false;
}

void CanvasDocument::draw(Renderer& renderer, bool bottomRowFirst) const {
    if (strokes_.empty()) return;
    // A page one unit high and `aspect` wide, so that strokes keep their width on any target.
    const Mat4 page = bottomRowFirst ? Mat4::ortho(0.0f, aspect_, 1.0f, 0.0f) : Mat4::ortho(0.0f, aspect_, 0.0f, 1.0f);
    std::vector<Vec2f> points;
    for (const Stroke& stroke : strokes_) {
        points.clear();
        for (Vec2f p : stroke.points) points.push_back({p.x * aspect_, p.y});
        // A single press leaves a dot.
        if (points.size() == 1) points.push_back(points.front() + Vec2f{stroke.width * 0.01f, 0.0f});
        SmoothLineStrip line;
        line.setColor(stroke.colour);
        line.setWidth(stroke.width);
        line.setPoints(points);
        line.draw(renderer, page, 0.002f);
    }
}
