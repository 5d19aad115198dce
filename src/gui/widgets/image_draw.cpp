// Drawing of the image widget: the texture (plain, supersampled or rounded) and the framebuffer.

#include <optional>

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/render/texture_program.h"
#include "gui/widgets/image_state.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

void Image::draw(Painter& painter) {
    State& s = *state_;
    const Vec2f origin = painter.currentTransform();
    if (s.geometryDirty) {
        updateGeometry(origin);
        s.geometryDirty = false;
    }
    if (origin != s.lastOrigin) {
        s.lastOrigin = origin;
        updateGeometry(origin);
    }

    drawBackground(painter);
    RendererBackend* backend = rendererBackendOf(*this);
    std::optional<ScissorScope> clip;
    if (s.clip) {
        clip.emplace(backend, *this, origin);
        if (!clip->visible()) return;
    } else {
        clipVisible = true;
    }

    if (s.onNextDraw) {
        Func<void()> callable = std::move(s.onNextDraw);
        s.onNextDraw = nullptr;
        callable();
    }
    if (backend) {
        // Held: a draw-time callable may replace the picture.
        if (Shared<Texture> texture = s.texture) drawTexture(*backend, *texture);
        if (s.framebuffer) drawFramebuffer(*backend, *s.framebuffer);
    }
    drawChildren(painter);
}

void Image::drawTexture(RendererBackend& backend, Texture& texture) {
    const State& s = *state_;
    if (!texture.isValid()) return;
    Renderer& renderer = backend.renderer();
    const Vec4f color = getColor();
    texture.bind(0);
    const float scale = getScale();
    const Vec2f drawnPixels{s.geometry.size.x * scale, s.geometry.size.y * scale};
    const ShaderProgram* program = nullptr;
    if (s.supersample) {
        program = &prepareTextureProgram(texture.size(), &color, drawnPixels);
    } else {
        renderer.coloredProgram.use();
        renderer.coloredProgram.setUniformVec4(renderer.coloredProgramColor, color);
        program = &renderer.coloredProgram;
    }
    StateGuard blend = s.blending == visual::BlendingMode::Addition ? renderer.pushBlendAdditive()
                                                                    : renderer.pushBlendAlpha();
    if (s.roundRadius != 0) {
        // The whole texture: the part, the sprite cell and the quarter turn do not apply here.
        backend.drawRoundedImage(texture, color, s.geometry.position, s.geometry.size, false,
                                 static_cast<float>(s.roundRadius), 1.0f);
    } else {
        backend.drawTexturedQuad(*program, s.geometry.quadMatrix, imageTexRect(s.uvRect, s.cell));
    }
}

void Image::drawFramebuffer(RendererBackend& backend, Framebuffer& framebuffer) {
    const State& s = *state_;
    if (!framebuffer.isCreated()) return;
    Renderer& renderer = backend.renderer();
    const i32 previousFilter = framebuffer.filter();
    framebuffer.bindTexture(0, true);
    framebuffer.setFilter(s.framebufferFilter == 2 ? 2 : 1);
    StateGuard blend;
    if (s.premultiplied) blend = renderer.pushBlendPremultiplied();
    framebuffer.bindTexture(0, true);
    const Mat4 quad = s.framebufferBottomUp
                          ? Mat4::multiply(s.geometry.quadMatrix, Mat4::translateScale({0.0f, 1.0f}, {1.0f, -1.0f}))
                          : s.geometry.quadMatrix;
    if (s.hasTint)
        renderer.drawBoundTextureTintedMatrix(s.tint, quad);
    else
        renderer.drawBoundTextureMatrix(quad);
    framebuffer.setFilter(previousFilter);
}

}  // namespace gui
