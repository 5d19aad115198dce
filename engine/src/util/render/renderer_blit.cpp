// Copying framebuffers onto other framebuffers or the window, and reading window pixels.

#include "util/render/framebuffer.h"
#include "util/render/gl_api.h"
#include "util/render/renderer.h"
#include "util/render/renderer_state.h"
#include "util/sdl/window.h"

namespace {

using PixelCorner = GenericVec::Vec2<u32>;

// GL rows (from the bottom) of a rectangle given with rows from the top: flipped against a
// framebuffer's height; the window's rows are taken as they are.
struct GlRows {
    GLint y0;
    GLint y1;
};

GlRows glRows(const Framebuffer* target, PixelCorner a, PixelCorner b) {
    if (!target) return {static_cast<GLint>(a.y), static_cast<GLint>(b.y)};
    const auto height = static_cast<GLint>(target->height());
    return {height - static_cast<GLint>(b.y), height - static_cast<GLint>(a.y)};
}

}  // namespace

void Renderer::blitFramebuffer(Framebuffer& source, Framebuffer* target, GenericVec::Vec2<i32> size, bool blend,
                               const ShaderProgram* program) {
    const ShaderProgram& blit = program ? *program : (blend ? state_->blitBlendProgram : state_->blitProgram);
    blit.use();
    source.bindTexture(0, true);
    StateGuard boundTarget = pushFramebuffer(target);
    blit.setUniformMat4(Mat4::ortho(0, 1, 0, 1));
    StateGuard viewport = pushViewport(0, 0, size.x, size.y);
    drawUnitQuad();
}

void Renderer::blitRegion(Framebuffer* source, Framebuffer* destination, PixelCorner sourceA, PixelCorner sourceB,
                          PixelCorner destinationA, PixelCorner destinationB, bool linear) {
    const bool multisampled = (source && source->isMultisampled()) || (destination && destination->isMultisampled());
    if (multisampled && source) {
        blitThroughProgram(*source, destination, sourceA, sourceB, destinationA, destinationB);
        return;
    }
    const GlRows sourceRows = glRows(source, sourceA, sourceB);
    const GlRows destinationRows = glRows(destination, destinationA, destinationB);
    StateGuard keep = pushFramebufferKeep();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source ? source->fbo() : 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination ? destination->fbo() : 0);
    glBlitFramebuffer(static_cast<GLint>(sourceA.x), sourceRows.y0, static_cast<GLint>(sourceB.x), sourceRows.y1,
                      static_cast<GLint>(destinationA.x), destinationRows.y0, static_cast<GLint>(destinationB.x),
                      destinationRows.y1, GL_COLOR_BUFFER_BIT, linear ? GL_LINEAR : GL_NEAREST);
}

void Renderer::blitThroughProgram(Framebuffer& source, Framebuffer* destination, PixelCorner sourceA, PixelCorner sourceB,
                                  PixelCorner destinationA, PixelCorner destinationB) {
    ShaderProgram& blit = state_->blitProgram;
    blit.use();
    source.bindTexture(0, true);
    StateGuard boundDestination = pushFramebuffer(destination);
    blit.setUniformMat4(Mat4::ortho(0, 1, 0, 1));

    const GlRows rows = glRows(&source, sourceA, sourceB);
    const float width = static_cast<float>(sourceB.x - sourceA.x);
    const float height = static_cast<float>(sourceB.y - sourceA.y);
    // The quad corners (0,0) (0,1) (1,1) (0,0) (1,1) (1,0) and the source texel each one shows.
    constexpr int corners[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    float texCoords[12];
    for (int i = 0; i < 6; ++i) {
        texCoords[2 * i] = static_cast<float>(corners[i][0] == 0 ? sourceA.x : sourceB.x) / width;
        texCoords[2 * i + 1] = static_cast<float>(corners[i][1] == 0 ? rows.y0 : rows.y1) / height;
    }
    blitArray_.bind();
    blitTexCoords_.bind();
    blitTexCoords_.setData(sizeof texCoords, texCoords);
    blitTexCoords_.setAttribute(1, 2);

    const GlRows destinationRows = glRows(destination, destinationA, destinationB);
    StateGuard viewport =
        pushViewport(static_cast<i32>(destinationA.x), destinationRows.y0,
                     static_cast<i32>(destinationB.x - destinationA.x), static_cast<i32>(destinationB.y - destinationA.y));
    blitPositions_.draw(GL_TRIANGLES);
}

void Renderer::readPixel(i32 x, i32 y, u8& red, u8& green, u8& blue) {
    const i32 width = state_->window->width();
    const i32 height = state_->window->height();
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    u8 pixel[4];
    glReadPixels(x, height - y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    red = pixel[0];
    green = pixel[1];
    blue = pixel[2];
}

void Renderer::readPixelsRgb(u8* buffer, i32 width, i32 height) {
    // Tight rows whatever the width (the default pack alignment pads each row to 4 bytes).
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

GenericVec::Vec2<i32> Renderer::targetSize() const {
    Framebuffer* top = state_->framebuffer.top();
    if (top && top != framebufferKeepMarker()) {
        return {static_cast<i32>(top->width()), static_cast<i32>(top->height())};
    }
    return {state_->window->width(), state_->window->height()};
}
