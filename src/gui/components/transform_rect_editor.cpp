#include "gui/components/transform_rect_editor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/animation/animated_value.h"
#include "gui/components/transform_attributes.h"
#include "util/math/mat4.h"
#include "util/mesh/mesh_gen.h"
#include "util/render/polyline.h"
#include "util/render/renderer.h"

namespace {

constexpr Vec4f kColor{1.0f, 0.9f, 0.05f, 1.0f};
constexpr u16 kHandleSegments = 16;

// A unit ring (inner radius 0.8) or disc (inner radius 0) of 16 segments in the handle colour.
uniqptr<Polyline> makeHandle(float innerRadius) {
    const auto triangles = innerRadius > 0.0f ? mesh::circleVertices(kHandleSegments, 1.0f, innerRadius, {})
                                              : mesh::discVertices(kHandleSegments, 1.0f, {});
    std::vector<Vec2f> points;
    points.reserve(triangles.size() * 3);
    for (const Triangle2& t : triangles) points.insert(points.end(), {t.a, t.b, t.c});
    auto polyline = std::make_unique<Polyline>();
    polyline->setColor(kColor);
    polyline->setTriangles(points);
    return polyline;
}

}  // namespace

TransformRectEditor::TransformRectEditor(TransformAttributes* attributes, bool snap, float handleRadius)
    : handleRadius(handleRadius), snap(snap), attributes(attributes) {}

TransformRectEditor::~TransformRectEditor() = default;

float TransformRectEditor::snapValue(bool enabled, bool withAnchors, float value) const {
    if (!enabled || divisions == 0) return value;
    const float steps = static_cast<float>(divisions);
    if (withAnchors) {
        const float tolerance = 0.5f / steps;
        const float aspect = attributes->aspect;
        if (std::abs(value - aspect * 0.5f) < tolerance) return aspect * 0.5f;
        if (std::abs(value - aspect) < tolerance) return aspect;
    }
    return std::round(value * steps) / steps;
}

bool TransformRectEditor::updateHover(Vec2f position) {
    const float left = attributes->left.value();
    const float right = attributes->right.value();
    const float top = attributes->top.value();
    const float bottom = attributes->bottom.value();
    const auto near = [&](float x, float y) { return std::hypot(position.x - x, position.y - y) < handleRadius; };
    const bool flags[] = {near(left, top), near(right, top), near(left, bottom), near(right, bottom),
                          left <= position.x && position.x < right && top <= position.y && position.y < bottom};
    bool* targets[] = {&hoverTopLeft, &hoverTopRight, &hoverBottomLeft, &hoverBottomRight, &inside};
    bool changed = false;
    for (int i = 0; i < 5; ++i) {
        changed |= *targets[i] != flags[i];
        *targets[i] = flags[i];
    }
    return changed;
}

bool TransformRectEditor::containsPoint(Vec2f position) {
    updateHover(position);
    return inside;
}

bool TransformRectEditor::mousePress(int button, bool& redraw, bool forceMove, Vec2f position) {
    if (!enabled) return false;
    if (updateHover(position)) redraw = true;
    if (button != 1) return false;

    bool taken = false;
    const auto startMove = [&] {
        moving = true;
        lastPosition = position;
        redraw = true;
        taken = true;
    };
    if (forceMove) {
        startMove();
    } else {
        if (attributes->resizable) {
            TransformAttributes& a = *attributes;
            const std::pair<bool, std::pair<gui::AnimatedValue*, gui::AnimatedValue*>> corners[] = {
                {hoverTopLeft, {&a.left, &a.top}},
                {hoverTopRight, {&a.right, &a.top}},
                {hoverBottomLeft, {&a.left, &a.bottom}},
                {hoverBottomRight, {&a.right, &a.bottom}},
            };
            for (const auto& [hovered, values] : corners) {
                if (!hovered) continue;
                dragX = values.first;
                dragY = values.second;
                draggingCorner = true;
            }
        }
        if (draggingCorner) {
            redraw = true;
            taken = true;
        } else if (inside) {
            startMove();
        } else if (moving) {
            redraw = true;
            taken = true;
        }
    }
    if (updateDrag(false, position)) {
        redraw = true;
        return true;
    }
    return taken;
}

bool TransformRectEditor::updateDrag(bool finishing, Vec2f position) {
    if (!draggingCorner && !moving) return false;
    TransformAttributes& a = *attributes;
    if (draggingCorner && dragX && dragY) {
        dragX->setValue(snapValue(snap, true, position.x));
        dragY->setValue(snapValue(snap, false, position.y));
    }
    a.right.setValue(std::max(a.right.value(), a.left.value() + 2.0f * handleRadius));
    a.bottom.setValue(std::max(a.bottom.value(), a.top.value() + 2.0f * handleRadius));
    if (moving) {
        const float dx = position.x - lastPosition.x;
        const float dy = position.y - lastPosition.y;
        a.left.setValue(a.left.value() + dx);
        a.right.setValue(a.right.value() + dx);
        a.top.setValue(a.top.value() + dy);
        a.bottom.setValue(a.bottom.value() + dy);
        if (snap && finishing) {
            a.left.setValue(snapValue(true, true, a.left.value()));
            a.right.setValue(snapValue(true, true, a.right.value()));
            a.top.setValue(snapValue(true, false, a.top.value()));
            a.bottom.setValue(snapValue(true, false, a.bottom.value()));
        }
    }
    return true;
}

void TransformRectEditor::mouseMove(bool& redraw, Vec2f position) {
    if (!enabled) return;
    if (updateHover(position)) redraw = true;
    if (updateDrag(false, position)) redraw = true;
    if (moving) lastPosition = position;
}

bool TransformRectEditor::mouseRelease(int /*button*/, bool& redraw, Vec2f position) {
    if (!enabled) return false;
    if (updateHover(position)) redraw = true;
    if (updateDrag(true, position)) redraw = true;
    draggingCorner = false;
    moving = false;
    return false;
}

void TransformRectEditor::draw(Renderer& renderer, float pixelScale, Vec2f offset) {
    if (!enabled) return;
    const TransformAttributes& a = *attributes;
    const float left = a.left.value();
    const float right = a.right.value();
    const float top = a.top.value();
    const float bottom = a.bottom.value();
    if (a.resizable) {
        if (!normalHandle) normalHandle = makeHandle(0.8f);
        if (!hoveredHandle) hoveredHandle = makeHandle(0.0f);
        const std::pair<bool, Vec2f> corners[] = {
            {hoverTopLeft, {left, top}},
            {hoverTopRight, {right, top}},
            {hoverBottomLeft, {left, bottom}},
            {hoverBottomRight, {right, bottom}},
        };
        for (const auto& [hovered, corner] : corners) {
            const Mat4 model = Mat4::translateScale(offset + corner, {handleRadius, handleRadius});
            (hovered ? *hoveredHandle : *normalHandle).draw(renderer, model, pixelScale);
        }
    }
    renderer.drawRectOutline(kColor, offset + Vec2f{left, top}, {right - left, bottom - top}, 0.25f * handleRadius);
}
