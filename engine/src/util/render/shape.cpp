#include "util/render/shape.h"

#include <algorithm>

#include "util/render/gl_api.h"
#include "util/render/gl_objects.h"
#include "util/render/renderer.h"

Shape::~Shape() {
    checkGlError();
    // The members delete their names (buffer first, then the array: reverse declaration order).
}

void Shape::setPositions(std::span<const Vec2f> points) {
    array_.bind();
    array_.enableAttribute(0);
    positions_.bind(GL_ARRAY_BUFFER);
    positions_.setData(static_cast<u32>(points.size_bytes()), points.data());
    positions_.setAttribute(0, 2);
}

void Shape::setTriangles(std::span<const Vec2f> trianglePoints) {
    setPositions(trianglePoints.first(trianglePoints.size() / 3 * 3));
}

void Shape::drawMode(Renderer& renderer, const Mat4& transform, u32 mode) {
    renderer.colorProgram.use();
    renderer.colorProgram.setUniformMat4(transform);
    renderer.colorProgram.setUniformVec4(renderer.colorProgramColor, color_);
    array_.bind();
    positions_.draw(mode);
}

void Shape::drawColored(Renderer& renderer, const Mat4& transform) { drawMode(renderer, transform, GL_TRIANGLES); }
void Shape::drawColoredStrip(Renderer& renderer, const Mat4& transform) {
    drawMode(renderer, transform, GL_TRIANGLE_STRIP);
}
void Shape::drawColoredFan(Renderer& renderer, const Mat4& transform) {
    drawMode(renderer, transform, GL_TRIANGLE_FAN);
}
void Shape::drawColoredLines(Renderer& renderer, const Mat4& transform) { drawMode(renderer, transform, GL_LINES); }
void Shape::drawColoredPoints(Renderer& renderer, const Mat4& transform) {
    drawMode(renderer, transform, GL_POINTS);
}

MulticolorShape::~MulticolorShape() {
    checkGlError();
}

void MulticolorShape::setData(std::span<const Vec2f> positions, std::span<const Vec4f> colors) {
    const std::size_t count = std::min(positions.size(), colors.size());
    array_.bind();
    array_.enableAttributes(0, 1);
    positions_.bind(GL_ARRAY_BUFFER);
    positions_.setData(static_cast<u32>(count * sizeof(Vec2f)), positions.data());
    positions_.setAttribute(0, 2);
    colors_.bind(GL_ARRAY_BUFFER);
    colors_.setData(static_cast<u32>(count * sizeof(Vec4f)), colors.data());
    colors_.setAttribute(1, 4);
}

void MulticolorShape::drawMode(Renderer& renderer, const Mat4& transform, u32 mode) {
    renderer.multicolorProgram.use();
    renderer.multicolorProgram.setUniformMat4(transform);
    array_.bind();
    positions_.draw(mode);
}

void MulticolorShape::draw(Renderer& renderer, const Mat4& transform) { drawMode(renderer, transform, GL_TRIANGLES); }
void MulticolorShape::drawStrip(Renderer& renderer, const Mat4& transform) {
    drawMode(renderer, transform, GL_TRIANGLE_STRIP);
}
