// The renderer backend's shapes: rounded rectangles, rounded pictures, progress bars and quads
// with chosen texture coordinates.

#include "gui/render/renderer_backend.h"
#include "gui/render/shape_uniforms.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

void RendererBackend::drawRoundedRectWith(Vec4f color, const Mat4& transform, Vec2f size, bool unscaled, float radius,
                                          float borderWidth, Vec4f borderColor, float pixelSize) {
    const RoundedRectUniforms values =
        roundedRectUniforms(size, radius, unscaled ? 1.0f : scale(), borderWidth, borderColor);
    const ShaderProgram& program = shaders_.roundedRect;
    const auto& u = shaders_.roundedRectUniforms;
    program.use();
    program.setUniformVec4(u.color, color);
    program.setUniformVec2(u.dimensions, values.dimensions);
    program.setUniformFloat(u.radius, values.radius);
    program.setUniformFloat(u.pixelSize, pixelSize);
    program.setUniformVec4(u.borderColor, values.borderColor);
    program.setUniformFloat(u.borderWidth, values.borderWidth);
    program.setUniformMat4(transform);
    quad_.draw({});
}

void RendererBackend::drawRoundedRect(Vec4f color, const Mat4& transform, Vec2f size, bool unscaled, float radius,
                                      float pixelSize) {
    drawRoundedRectWith(color, transform, size, unscaled, radius, 0.0f, {}, pixelSize);
}

void RendererBackend::drawRoundedRectAt(Vec4f color, Vec2f position, Vec2f size, bool unscaled, float radius,
                                        float pixelSize) {
    drawRoundedRect(color, Mat4::translateScale(position, size), size, unscaled, radius, pixelSize);
}

void RendererBackend::drawRoundedRectBordered(Vec4f color, const Mat4& transform, Vec2f size, bool unscaled,
                                              float radius, float borderWidth, Vec4f borderColor, float pixelSize) {
    drawRoundedRectWith(color, transform, size, unscaled, radius, borderWidth, borderColor, pixelSize);
}

void RendererBackend::drawRoundedRectBorderedAt(Vec4f color, Vec2f position, Vec2f size, bool unscaled, float radius,
                                                float borderWidth, Vec4f borderColor, float pixelSize) {
    drawRoundedRectBordered(color, Mat4::translateScale(position, size), size, unscaled, radius, borderWidth,
                            borderColor, pixelSize);
}

void RendererBackend::drawRoundedImage(const Texture& texture, Vec4f tint, Vec2f position, Vec2f size,
                                       bool unscaled, float radius, float pixelSize) {
    const RoundedRectUniforms values = roundedRectUniforms(size, radius, unscaled ? 1.0f : scale());
    texture.bind(0);
    const ShaderProgram& program = shaders_.roundedTexture;
    const auto& u = shaders_.roundedTextureUniforms;
    program.use();
    program.setUniformVec4(u.color, tint);
    program.setUniformVec2(u.dimensions, values.dimensions);
    program.setUniformFloat(u.pixelSize, pixelSize);
    program.setUniformFloat(u.radius, values.radius);
    program.setUniformMat4(Mat4::translateScale(position, size));
    quad_.draw({});
}

void RendererBackend::drawProgressBarShape(Vec2f position, Vec2f size, bool vertical, Vec3f fill, Vec4f border,
                                           float pixelSize, float value) {
    const ShaderProgram& program = shaders_.progressBar;
    const auto& u = shaders_.progressBarUniforms;
    program.use();
    program.setUniformVec2(u.dimensions, size);
    program.setUniformFloat(u.pixelSize, pixelSize);
    program.setUniformFloat(u.radius, progressBarRadius(size));
    program.setUniformInt(u.vertical, vertical ? 1 : 0);
    program.setUniformVec3(u.color, fill);
    program.setUniformVec4(u.borderColor, border);
    program.setUniformFloat(u.value, value);
    program.setUniformMat4(Mat4::translateScale(position, size));
    quad_.draw({});
}

void RendererBackend::drawTexturedQuad(const ShaderProgram& program, const Mat4& model, const TexRect& texRect) {
    program.use();
    program.setUniformMat4(model);
    quad_.draw(texRect);
}

}  // namespace gui
