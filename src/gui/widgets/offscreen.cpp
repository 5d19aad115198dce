#include "gui/widgets/offscreen.h"

#include <algorithm>
#include <cmath>

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/error.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

namespace {

// Puts the root's scale back however the drawing ends.
class RootScaleScope {
public:
    RootScaleScope(Root& root, float scale) : root_(root), previous_(root.getScale()) { root_.setScaleValue(scale); }
    ~RootScaleScope() { root_.setScaleValue(previous_); }
    RootScaleScope(const RootScaleScope&) = delete;
    RootScaleScope& operator=(const RootScaleScope&) = delete;

private:
    Root& root_;
    float previous_;
};

void markSubtreeDirty(Widget& widget) {
    for (const Shared<Widget>& child : widget.children) {
        child->markDirty();
        markSubtreeDirty(*child);
    }
}

u32 clampedSide(float pixels) {
    const float clamped = std::clamp(pixels, static_cast<float>(Offscreen::MinSide), static_cast<float>(Offscreen::MaxSide));
    // A NaN size falls back to the smallest buffer.
    return std::isnan(clamped) ? Offscreen::MinSide : static_cast<u32>(clamped);
}

}  // namespace

struct Offscreen::State {
    Framebuffer* framebuffer = nullptr;
    std::optional<u32> fixedWidth;
    std::optional<u32> fixedHeight;
    Vec4f clearColor{};
    // The scale value the subtree shares; kept apart from the cache that a move resets.
    Shared<float> scale = std::make_shared<float>(1.0f);
};

Offscreen::Offscreen(const Shared<Widget>& parent, Framebuffer* framebuffer)
    : Widget(parent), state_(std::make_unique<State>()) {
    state_->framebuffer = framebuffer;
    scaleSource = state_->scale;
}

Offscreen::~Offscreen() = default;

void Offscreen::draw(Painter&) {}

float Offscreen::getScale() {
    scaleSource = state_->scale;
    return *state_->scale;
}

void Offscreen::setScale(float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        log::write(log::Warn, "Ignoring invalid offscreen scale {}", scale);
        return;
    }
    if (scale == *state_->scale) return;
    *state_->scale = scale;
    // Texts and buffers are sized in pixels: the content is measured again at the next render.
    markSubtreeDirty(*this);
}

void Offscreen::setFixedWidth(std::optional<u32> width) { state_->fixedWidth = width; }
void Offscreen::setFixedHeight(std::optional<u32> height) { state_->fixedHeight = height; }
void Offscreen::setClearColor(Vec4f color) { state_->clearColor = color; }

void Offscreen::render() {
    scaleSource = state_->scale;
    Widget::updateLayout();
    markDirty();
    if (Root* r = root.get()) r->processLayout({250, nullptr});
    Vec2f extent{};
    for (const Shared<Widget>& child : children) {
        extent.x = std::max(extent.x, child->position.x + child->dimensions.x);
        extent.y = std::max(extent.y, child->position.y + child->dimensions.y);
    }
    if (state_->fixedWidth) extent.x = static_cast<float>(*state_->fixedWidth);
    if (state_->fixedHeight) extent.y = static_cast<float>(*state_->fixedHeight);
    setDimensions(extent);
}

GenericVec::Vec2<u32> Offscreen::framebufferSize() {
    const float scale = getScale();
    const State& s = *state_;
    return {s.fixedWidth ? *s.fixedWidth : clampedSide(dimensions.x * scale),
            s.fixedHeight ? *s.fixedHeight : clampedSide(dimensions.y * scale)};
}

void Offscreen::drawTo(Painter& painter) {
    State& s = *state_;
    Root* r = root.get();
    if (!r || !s.framebuffer) throwRuntimeError("Offscreen drawing needs a root and a framebuffer");
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) throwRuntimeError("Offscreen drawing needs the renderer backend");
    Renderer& renderer = backend->renderer();
    const float scale = getScale();
    const GenericVec::Vec2<u32> size = framebufferSize();
    s.framebuffer->resize(size, FramebufferFormat::Rgba, TextureFilter::Linear, false, false);
    if (!s.framebuffer->isCreated()) return;
    {
        // A clear inside an enclosing window's draw must not be cut by its clip.
        StateGuard scissorOff = renderer.pushScissorTest(false);
        s.framebuffer->clear(true, false, s.clearColor);
    }

    const auto pixelsWide = static_cast<i32>(s.framebuffer->width());
    const auto pixelsHigh = static_cast<i32>(s.framebuffer->height());
    // The root's scale first: the target's projection and the GUI shapes are made at it.
    RootScaleScope rootScale(*r, scale);
    RenderTargetScope target(*backend, *s.framebuffer, {}, true);
    StateGuard viewport = renderer.pushViewportTopLeft(0, 0, pixelsWide, pixelsHigh, pixelsHigh);
    StateGuard scissorTest = renderer.pushScissorTest(true);
    const Vec2f logicalSize{static_cast<float>(pixelsWide) / scale, static_cast<float>(pixelsHigh) / scale};
    ScissorScope clip(backend, backend->surfaceClip(*this, {}, logicalSize, {}));
    if (!clip.visible()) return;
    // A painter of its own: the content sits at the framebuffer's origin, whatever the caller's
    // painter is in the middle of.
    Painter local;
    local.tickProgress = painter.tickProgress;
    local.viewportSize = logicalSize;
    cachedPosition = {};
    drawChildren(local);
}

}  // namespace gui
