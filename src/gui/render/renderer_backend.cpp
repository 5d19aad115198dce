// The renderer backend: set-up, the DrawBackend operations, clips and render targets.

#include "gui/render/renderer_backend.h"

#include "gui/root.h"
#include "gui/widget.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"

namespace gui {

RendererBackend::RendererBackend(Renderer& renderer, Root& root)
    : renderer_(renderer), root_(root), blurCache_(renderer) {
    shadersPowersave_ = root_.powersave();
    shaders_.load(renderer_, shadersPowersave_);
}

RendererBackend::~RendererBackend() = default;

float RendererBackend::scale() const { return root_.getScale(); }

// ---- DrawBackend ----

void RendererBackend::fillRect(Vec4f color, Vec2f position, Vec2f size) { renderer_.drawRect(color, position, size); }

void RendererBackend::fillRoundedRect(Vec4f color, Vec2f position, Vec2f size, float radius) {
    drawRoundedRectAt(color, position, size, false, radius, 1.0f);
}

void RendererBackend::blurBackground(Vec2f position, Vec2f size, float radius, const Widget& owner) {
    blurBackground(BlurRequest{position.x, position.y, size.x, size.y, static_cast<u32>(radius), &owner});
}

void RendererBackend::outlineRect(Vec4f color, Vec2f position, Vec2f size, float thickness, bool additive) {
    StateGuard blend;
    if (additive) blend = renderer_.pushBlendAdditive();
    renderer_.drawRectOutline(color, position, size, thickness);
}

void RendererBackend::beginWindow() {
    if (clips_.depth() != 0 || targets_.depth() != 0) {
        log::write(log::Warn, "Window draw starts with {} clips and {} render targets left; dropping them",
                   clips_.depth(), targets_.depth());
    }
    clips_.reset();
    targets_.reset();
    if (root_.powersave() != shadersPowersave_) {
        shadersPowersave_ = root_.powersave();
        shaders_.loadRoundedRect(renderer_, shadersPowersave_);
    }
}

// ---- clips ----

bool RendererBackend::pushScissor(const ScissorRequest& request) {
    const float s = request.widget ? request.widget->getScale() : 1.0f;
    const bool visible = clips_.push(request, s);
    if (visible) applyScissor(*clips_.current());
    if (request.visibleOut) *request.visibleOut = visible;
    return visible;
}

ScissorRequest RendererBackend::surfaceClip(Widget& widget, Vec2f position, Vec2f size, Vec2f targetOffset) const {
    // Offsets add up along the stack: the request carries what the enclosing entry lacks.
    const ScissorEntry* enclosing = clips_.current();
    const Vec2f enclosingOffset = enclosing ? enclosing->offset : Vec2f{};
    return {&widget, position.x, position.y, size.x, size.y, targetOffset - enclosingOffset, true, nullptr};
}

void RendererBackend::popScissor() {
    clips_.pop();
    if (const ScissorEntry* now = clips_.current()) applyScissor(*now);
}

void RendererBackend::applyScissor(const ScissorEntry& entry) {
    const RenderTarget* target = targets_.top();
    if (!target || !target->framebuffer) return;
    const i32 x = static_cast<i32>(static_cast<float>(entry.x) - entry.offset.x * entry.scale);
    i32 y = static_cast<i32>(static_cast<float>(entry.y) - entry.offset.y * entry.scale);
    // A flipped target holds the content's top in its first row, which GL counts as the bottom.
    if (target->flipped) y = static_cast<i32>(target->framebuffer->height()) - (y + entry.height);
    target->framebuffer->scissor(x, y, entry.width, entry.height);
}

// ---- render targets ----

RendererBackend::TargetGuards RendererBackend::pushRenderTarget(Framebuffer& framebuffer, Vec2f offset, bool flipped) {
    const Mat4 projection = renderTargetProjection(framebuffer.size(), scale(), offset, flipped);
    targets_.push({&framebuffer, projection, offset, flipped});
    TargetGuards guards;
    guards.viewport = renderer_.pushViewport(0, 0, static_cast<i32>(framebuffer.width()),
                                             static_cast<i32>(framebuffer.height()));
    guards.framebuffer = renderer_.pushFramebuffer(&framebuffer);
    renderer_.pushMatrix(projection);
    return guards;
}

void RendererBackend::popRenderTarget() {
    targets_.pop();
    renderer_.popMatrix();
    // The clip in force was last applied to the surface just left (a surface's own clip is popped
    // before its target): it must be set again for the target drawn into now.
    if (const ScissorEntry* clip = clips_.current()) applyScissor(*clip);
}

RendererBackend* rendererBackendOf(const Widget& widget) {
    Root* root = widget.root.get();
    return root ? dynamic_cast<RendererBackend*>(root->drawBackend()) : nullptr;
}

}  // namespace gui
