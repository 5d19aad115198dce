// Framebuffer storage: colour texture, depth renderbuffer, multisampling, binding.

#include "util/render/framebuffer.h"

#include "util/log.h"
#include "util/render/gl_api.h"
#include "util/render/gl_objects.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace {

u32 statusOverride = 0;

struct ColorFormat {
    GLenum layout;
    GLenum internal8;
    GLenum internalFloat;
};

ColorFormat colorFormat(i32 code) {
    switch (code) {
        case 0: return {GL_RGB, GL_RGB8, GL_RGB16F};
        case 1: return {GL_RED, GL_R8, GL_R16F};
        case 2: return {GL_RED, GL_R16F, GL_R16F};
        case 3: return {GL_RGB, GL_RGB8, GL_RGB16F};
        case 4: return {GL_RGBA, GL_RGBA8, GL_RGBA16F};
        default: return {GL_RGB, GL_RGB8, GL_RGB8};
    }
}

}  // namespace

void overrideFramebufferStatusForTesting(u32 status) {
    statusOverride = status;
}

Framebuffer::Framebuffer(Renderer& renderer, bool multisample, bool mipmaps)
    : renderer_(&renderer), mipmaps_(mipmaps) {
    if (multisample) {
        multisample_ = multisampleSupport();
        if (multisample_) resolve_ = std::make_unique<Framebuffer>(renderer, false, false);
    }
}

Framebuffer::~Framebuffer() {
    release();
}

void Framebuffer::release() {
    renderer_->debugHook();
    deleteTexture(colorTexture_);
    deleteFramebuffer(fbo_);
    deleteRenderbuffer(depthRenderbuffer_);
    colorTexture_ = 0;
    fbo_ = 0;
    depthRenderbuffer_ = 0;
    created_ = false;
}

bool Framebuffer::resize(GenericVec::Vec2<u32> size, i32 format, i32 filter, bool floatStorage, bool depth) {
    if (size.x == width_ && size.y == height_ && format == format_ && filter == filter_ && depth == depth_) {
        return false;
    }
    if (size.x < 1 || size.x > MaxSide || size.y < 1 || size.y > MaxSide) {
        log::write(log::Error, "Invalid framebuffer size ({}x{} pixels)", size.x, size.y);
        return false;
    }
    release();
    filter_ = filter;
    format_ = format;
    width_ = size.x;
    height_ = size.y;
    depth_ = depth;
    if (multisample_) resolve_->resize(size, format, filter, floatStorage, false);

    const ColorFormat color = colorFormat(format);
    const GLenum internal = floatStorage ? color.internalFloat : color.internal8;
    const auto w = static_cast<GLsizei>(width_);
    const auto h = static_cast<GLsizei>(height_);
    const GLsizei samples = multisampleSamples();
    glGenTextures(1, &colorTexture_);
    if (multisample_) {
        renderer_->bindTextureMultisample(0, 0);
        renderer_->bindTextureMultisample(0, colorTexture_);
        // Desktop GL has glTexImage2DMultisample from 3.2; GL ES only the storage form, from 3.1.
        if (epoxy_is_desktop_gl()) {
            glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, internal, w, h, GL_TRUE);
        } else {
            glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, internal, w, h, GL_TRUE);
        }
    } else {
        renderer_->bindTexture2D(0, 0);
        renderer_->bindTexture2D(0, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, color.layout,
                     floatStorage ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
        const bool linear = filter == 2;
        GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
        if (mipmaps_) minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    glGenFramebuffers(1, &fbo_);
    created_ = true;
    StateGuard bound = renderer_->pushFramebuffer(this);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           multisample_ ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, colorTexture_, 0);
    if (depth) {
        glGenRenderbuffers(1, &depthRenderbuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer_);
        if (multisample_) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT32F, w, h);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, w, h);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer_);
    }
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);

    const GLenum status = statusOverride ? statusOverride : glCheckFramebufferStatus(GL_FRAMEBUFFER);
    bound.end();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Drawing into an incomplete framebuffer silently does nothing (exports would come out
        // black), so the storage is given up and the next resize tries again.
        log::write(log::Error, "Cannot create framebuffer. Code {}", status);
        release();
        width_ = 0;
        height_ = 0;
        return false;
    }
    return true;
}

void Framebuffer::bind() const {
    if (created_) glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void Framebuffer::bindTexture(u32 unit, bool resolve) {
    if (multisample_) {
        if (resolve && created_) {
            StateGuard keep = renderer_->pushFramebufferKeep();
            StateGuard noScissor = renderer_->pushScissorTest(false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_->fbo_);
            const auto w = static_cast<GLint>(width_);
            const auto h = static_cast<GLint>(height_);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        resolve_->bindTexture(unit, true);
        return;
    }
    renderer_->bindTexture2D(unit, colorTexture_);
    if (mipmaps_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        if (Texture::anisotropySupported()) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, Texture::maxAnisotropy());
        }
    }
}

void Framebuffer::clear(bool clearColor, bool clearDepth, Vec4f color) {
    StateGuard bound = renderer_->pushFramebuffer(this);
    glClearColor(color.x, color.y, color.z, color.w);
    GLbitfield mask = 0;
    if (clearColor) mask |= GL_COLOR_BUFFER_BIT;
    if (clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
    if (mask) glClear(mask);
}

void Framebuffer::scissor(i32 x, i32 y, i32 width, i32 height) const {
    glScissor(x, static_cast<i32>(height_) - y - height, width, height);
}

void Framebuffer::setFilter(i32 filter) {
    bindTexture(0, true);
    const GLint mode = filter == 2 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    filter_ = filter;
}
