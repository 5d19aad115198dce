// The renderer's state pushes and pops.

#include <cstdint>

#include "util/render/framebuffer.h"
#include "util/render/gl_api.h"
#include "util/render/renderer.h"
#include "util/render/renderer_state.h"
#include "util/sdl/window.h"

namespace {

void applyDepthTest(bool on) {
    if (on) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void applyScissorTest(bool on) {
    if (on) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void applyViewport(const Viewport& v) {
    glViewport(v.x, v.y, v.width, v.height);
}

void applyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Multiply: glBlendFunc(GL_ZERO, GL_SRC_COLOR); break;
        case BlendMode::Replace: glBlendFunc(GL_ONE, GL_ZERO); break;
    }
}

}  // namespace

Framebuffer* framebufferKeepMarker() {
    return reinterpret_cast<Framebuffer*>(UINTPTR_MAX);
}

void bindFramebufferEntry(Framebuffer* entry) {
    if (entry == framebufferKeepMarker()) return;
    if (entry) {
        entry->bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

StateGuard Renderer::pushDepthTest(bool on) {
    state_->depthTest.push(on);
    applyDepthTest(on);
    return {*this, [](Renderer& r) { r.popDepthTest(); }};
}

void Renderer::popDepthTest() {
    applyDepthTest(state_->depthTest.pop());
}

StateGuard Renderer::pushScissorTest(bool on) {
    state_->scissor.push(on);
    applyScissorTest(on);
    return {*this, [](Renderer& r) { r.popScissorTest(); }};
}

void Renderer::popScissorTest() {
    applyScissorTest(state_->scissor.pop());
}

StateGuard Renderer::pushViewport(i32 x, i32 y, i32 width, i32 height) {
    const Viewport viewport{x, y, width, height};
    state_->viewport.push(viewport);
    applyViewport(viewport);
    return {*this, [](Renderer& r) { r.popViewport(); }};
}

StateGuard Renderer::pushViewportTopLeft(i32 x, i32 y, i32 width, i32 height, i32 targetHeight) {
    return pushViewport(x, targetHeight - (y + height), width, height);
}

void Renderer::popViewport() {
    applyViewport(state_->viewport.pop());
}

StateGuard Renderer::pushFramebuffer(Framebuffer* target) {
    state_->framebuffer.push(target);
    bindFramebufferEntry(target);
    return {*this, [](Renderer& r) { r.popFramebuffer(); }};
}

StateGuard Renderer::pushFramebufferKeep() {
    return pushFramebuffer(framebufferKeepMarker());
}

StateGuard Renderer::pushWindowTarget() {
    return pushFramebuffer(nullptr);
}

StateGuard Renderer::pushFramebufferAndClear(Framebuffer& framebuffer, bool clearColor, bool clearDepth,
                                             Vec4f color) {
    StateGuard guard = pushFramebuffer(&framebuffer);
    framebuffer.clear(clearColor, clearDepth, color);
    return guard;
}

void Renderer::popFramebuffer() {
    bindFramebufferEntry(state_->framebuffer.pop());
}

namespace {

StateGuard pushBlend(Renderer& renderer, StateStack<BlendMode>& stack, BlendMode mode) {
    stack.push(mode);
    applyBlend(mode);
    return {renderer, [](Renderer& r) { r.popBlend(); }};
}

}  // namespace

StateGuard Renderer::pushBlendAlpha() { return pushBlend(*this, state_->blend, BlendMode::Alpha); }
StateGuard Renderer::pushBlendAdditive() { return pushBlend(*this, state_->blend, BlendMode::Additive); }
StateGuard Renderer::pushBlendPremultiplied() { return pushBlend(*this, state_->blend, BlendMode::Premultiplied); }
StateGuard Renderer::pushBlendMultiply() { return pushBlend(*this, state_->blend, BlendMode::Multiply); }
StateGuard Renderer::pushBlendReplace() { return pushBlend(*this, state_->blend, BlendMode::Replace); }

void Renderer::popBlend() {
    applyBlend(state_->blend.pop());
}

void Renderer::pushMatrix(const Mat4& matrix) {
    state_->matrix.push(matrix);
    uniformBuffer2d->updateRange(0, sizeof(Mat4), matrix.data());
}

void Renderer::popMatrix() {
    const Mat4& top = state_->matrix.pop();
    uniformBuffer2d->updateRange(0, sizeof(Mat4), top.data());
}

void Renderer::setMatrix(const Mat4& matrix) {
    uniformBuffer2d->updateRange(0, sizeof(Mat4), matrix.data());
    state_->matrix.replaceTop(matrix);
}

const Mat4& Renderer::currentMatrix() const {
    return state_->matrix.top();
}

void Renderer::setBlending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void Renderer::setScissorTopLeft(i32 x, i32 y, i32 width, i32 height) {
    glScissor(x, state_->window->height() - (y + height), width, height);
}

Viewport Renderer::currentViewport() const { return state_->viewport.top(); }
BlendMode Renderer::currentBlend() const { return state_->blend.top(); }
bool Renderer::scissorTestOn() const { return state_->scissor.top(); }
bool Renderer::depthTestOn() const { return state_->depthTest.top(); }
Framebuffer* Renderer::currentFramebuffer() const { return state_->framebuffer.top(); }
