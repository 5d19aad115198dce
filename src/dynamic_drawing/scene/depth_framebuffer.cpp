#include "dynamic_drawing/scene/depth_framebuffer.h"

#include <epoxy/gl.h>

#include "util/log.h"
#include "util/render/renderer.h"

namespace dynamic_drawing {

DepthFramebuffer::DepthFramebuffer(Renderer& renderer, u32 size) : renderer_(renderer), size_(size) {
    renderer_.debugHook();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &texture_);
    renderer_.bindTexture2D(0, texture_);
    const auto side = static_cast<GLsizei>(size);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, side, side, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // The lit programs read the depth and compare it themselves (sampler2D, not a shadow
    // sampler); a compare mode would make those reads undefined.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::write(log::Warn, "Incomplete depth framebuffer");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

DepthFramebuffer::~DepthFramebuffer() {
    glDeleteTextures(1, &texture_);
    glDeleteFramebuffers(1, &framebuffer_);
}

StateGuard DepthFramebuffer::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const auto side = static_cast<i32>(size_);
    StateGuard viewport = renderer_.pushViewport(0, 0, side, side);
    glClear(GL_DEPTH_BUFFER_BIT);
    return viewport;
}

void DepthFramebuffer::bindTexture(u32 unit) { renderer_.bindTexture2D(unit, texture_); }

}  // namespace dynamic_drawing
