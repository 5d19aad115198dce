// The renderer's ready-made drawing operations on the shared unit quad.

#include "util/math/vec.h"
#include "util/render/gl_api.h"
#include "util/render/renderer.h"
#include "util/render/renderer_state.h"
#include "util/render/texture.h"

void Renderer::drawUnitQuad() {
    const bool firstBind = quadArray_.id() == 0;
    quadArray_.bind();
    if (firstBind) quadArray_.enableAttributes(0, 1);
    quadPositions_.draw(GL_TRIANGLES);
}

void Renderer::drawColoredQuad(const ShaderProgram& program, i32 colorLocation, Vec4f color, const Mat4& model) {
    program.use();
    program.setUniformMat4(model);
    program.setUniformVec4(colorLocation, color);
    drawUnitQuad();
}

void Renderer::drawTexturedQuad(const Texture* texture, const ShaderProgram& program, i32 colorLocation,
                                const Vec4f* color, const Mat4& model) {
    if (texture) texture->bind(0);
    program.use();
    program.setUniformMat4(model);
    if (color) program.setUniformVec4(colorLocation, *color);
    drawUnitQuad();
}

void Renderer::drawQuadMatrix(Vec4f color, const Mat4& model) {
    drawColoredQuad(colorProgram, colorProgramColor, color, model);
}

void Renderer::drawRect(Vec4f color, Vec2f position, Vec2f size) {
    drawQuadMatrix(color, Mat4::translateScale(position, size));
}

void Renderer::drawRectRotated(Vec4f color, Vec2f position, Vec2f size, Vec2f pivot, float angle) {
    drawQuadMatrix(color, Mat4::translateRotateScale(position, size, pivot, angle));
}

void Renderer::drawLine(Vec4f color, Vec2f from, Vec2f to, float width) {
    const float length = vec::distance2(from, to);
    drawQuadMatrix(color, Mat4::translateRotateScale(from, {-length, width}, {0, 0.5f}, vec::angle2(from, to)));
}

void Renderer::drawRectOutline(Vec4f color, Vec2f position, Vec2f size, float t) {
    const float x = position.x, y = position.y, w = size.x, h = size.y;
    drawRect(color, {x, y + t}, {t, h - 2 * t});
    drawRect(color, {x + w - t, y + t}, {t, h - 2 * t});
    drawRect(color, {x, y}, {w, t});
    drawRect(color, {x, y + h - t}, {w, t});
}

void Renderer::drawBoundTextureMatrix(const Mat4& model) {
    drawTexturedQuad(nullptr, solidProgram, -1, nullptr, model);
}

void Renderer::drawTextureMatrix(const Texture& texture, const Mat4& model) {
    drawTexturedQuad(&texture, solidProgram, -1, nullptr, model);
}

void Renderer::drawTexture(const Texture& texture, Vec2f position, Vec2f size) {
    drawTextureMatrix(texture, Mat4::translateScale(position, size));
}

void Renderer::drawTextureRotated(const Texture& texture, Vec2f position, Vec2f size, Vec2f pivot, float angle) {
    drawTextureMatrix(texture, Mat4::translateRotateScale(position, size, pivot, angle));
}

void Renderer::drawBoundTextureTintedMatrix(Vec4f color, const Mat4& model) {
    drawTexturedQuad(nullptr, coloredProgram, coloredProgramColor, &color, model);
}

void Renderer::drawTextureTintedMatrix(const Texture& texture, Vec4f color, const Mat4& model) {
    drawTexturedQuad(&texture, coloredProgram, coloredProgramColor, &color, model);
}

void Renderer::drawTextureTinted(const Texture& texture, Vec4f color, Vec2f position, Vec2f size) {
    drawTextureTintedMatrix(texture, color, Mat4::translateScale(position, size));
}

void Renderer::drawTextureTintedRotated(const Texture& texture, Vec4f color, Vec2f position, Vec2f size,
                                        Vec2f pivot, float angle) {
    drawTextureTintedMatrix(texture, color, Mat4::translateRotateScale(position, size, pivot, angle));
}

void Renderer::drawMaskMatrix(const Texture& texture, Vec4f color, const Mat4& model) {
    drawTexturedQuad(&texture, maskProgram, maskProgramColor, &color, model);
}

void Renderer::drawMask(const Texture& texture, Vec4f color, Vec2f position, Vec2f size) {
    drawMaskMatrix(texture, color, Mat4::translateScale(position, size));
}

void Renderer::drawMaskRotated(const Texture& texture, Vec4f color, Vec2f position, Vec2f size, Vec2f pivot,
                               float angle) {
    drawMaskMatrix(texture, color, Mat4::translateRotateScale(position, size, pivot, angle));
}

void Renderer::drawQuadWithProgram(const ShaderProgram& program, Vec2f position, Vec2f size) {
    program.setUniformMat4(Mat4::translateScale(position, size));
    drawUnitQuad();
}

void Renderer::drawQuadWithProgramRotated(const ShaderProgram& program, Vec2f position, Vec2f size, Vec2f pivot,
                                          float angle) {
    program.setUniformMat4(Mat4::translateRotateScale(position, size, pivot, angle));
    drawUnitQuad();
}

void Renderer::drawCircle(Vec2f centre, float diameter, Vec4f color, float sizePx, float innerDiameter) {
    const Mat4 model = Mat4::translateScale(centre - Vec2f{diameter / 2, diameter / 2}, {diameter, diameter});
    circleProgram.use();
    circleProgram.setUniformVec4(circleProgramColor, color);
    const float inner = innerDiameter == 0 ? 0.0f : innerDiameter / diameter * 0.5f;
    circleProgram.setUniformFloat(circleProgramSizeInner, inner);
    circleProgram.setUniformFloat(circleProgramSizePx, sizePx);
    circleProgram.setUniformMat4(model);
    drawUnitQuad();
}

void Renderer::clear(Vec4f color, bool clearColor, bool clearDepth) {
    glClearColor(color.x, color.y, color.z, color.w);
    GLbitfield mask = 0;
    if (clearColor) mask |= GL_COLOR_BUFFER_BIT;
    if (clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
    if (mask) glClear(mask);
}
