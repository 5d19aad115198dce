// The renderer's record of GL bindings: current program, texture units, uniform binding points.

#include <algorithm>

#include "util/render/gl_api.h"
#include "util/render/renderer.h"
#include "util/render/renderer_state.h"
#include "util/thread_info.h"

void Renderer::useProgram(u32 program) {
    if (static_cast<i32>(program) == currentProgram_) return;
    glUseProgram(program);
    currentProgram_ = static_cast<i32>(program);
}

void Renderer::bindTexture2D(u32 unit, u32 texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Renderer::bindTextureMultisample(u32 unit, u32 texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
}

void Renderer::activeTexture(u32 unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
}

void Renderer::resetBindings() {
    if (currentProgram_ != 0) {
        glUseProgram(0);
        currentProgram_ = 0;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

u32 Renderer::allocUniformBinding(UniformBuffer* buffer) {
    auto& slots = state_->uniformBindings;
    auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free == slots.end()) verifyFailed("Renderer: all 64 uniform binding points are taken");
    *free = buffer;
    return static_cast<u32>(free - slots.begin());
}

void Renderer::releaseUniformBinding(UniformBuffer* buffer) {
    auto& slots = state_->uniformBindings;
    auto held = std::find(slots.begin(), slots.end(), buffer);
    if (held != slots.end()) *held = nullptr;
}
