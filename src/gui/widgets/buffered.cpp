// The buffered widget: buffer management, invalidation, hover reports and capture.

#include "gui/widgets/buffered.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/buffered_state.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/uniqdata.h"

namespace gui {

Buffered::Buffered(const Shared<Widget>& parent) : Widget(parent), state_(std::make_unique<State>()) {}

Buffered::~Buffered() = default;

void Buffered::init() { invalidateTarget = weak_from_this(); }

void Buffered::invalidate() {
    State& s = *state_;
    if (s.framebuffer) {
        if (invalidateTarget.expired()) invalidateTarget = weak_from_this();
        s.dirty = true;
    }
    // A detached widget has nobody to tell.
    if (Shared<Widget> p = parent.lock()) p->invalidate();
}

void Buffered::setBuffered(bool transparent, bool smooth) {
    State& s = *state_;
    s.transparent = transparent;
    s.smooth = smooth;
    if (s.framebuffer) return;
    Renderer* renderer = Renderer::instance();
    if (!renderer) {
        log::write(log::Warn, "Buffered widget without a renderer stays unbuffered");
        return;
    }
    invalidateTarget = weak_from_this();
    s.framebuffer = std::make_unique<Framebuffer>(*renderer);
    s.dirty = true;
    markDirty();
}

void Buffered::setUnbuffered() {
    State& s = *state_;
    if (!s.framebuffer) return;
    s.framebuffer.reset();
    s.dirty = true;
    markDirty();
}

bool Buffered::isBuffered() const { return state_->framebuffer != nullptr; }
bool Buffered::isDirty() const { return state_->dirty; }
u64 Buffered::renderCount() const { return state_->renders; }

GenericVec::Vec2<i32> Buffered::bufferSize() {
    const float scale = getScale();
    const auto side = [scale](float length) {
        const float pixels = std::round(length * scale);
        return pixels > 8.0f ? static_cast<i32>(pixels) : 8;
    };
    return {side(dimensions.x), side(dimensions.y)};
}

void Buffered::updateLayout() {
    Widget::updateLayout();
    State& s = *state_;
    if (!s.framebuffer) return;
    const GenericVec::Vec2<i32> size = bufferSize();
    const bool recreated = s.framebuffer->resize({static_cast<u32>(size.x), static_cast<u32>(size.y)},
                                                 s.transparent ? FramebufferFormat::Rgba : FramebufferFormat::Rgb,
                                                 s.smooth ? TextureFilter::Linear : TextureFilter::Nearest, false, false);
    if (recreated) s.dirty = true;
}

void Buffered::setBackgroundColorName(std::string_view name) {
    Root* r = root.get();
    Vec4f color;
    if (r && r->findColor(name, color)) backgroundColor = color;
}

void Buffered::setRounded(bool rounded) { state_->rounded = rounded; }
void Buffered::setOpacity(float opacity) { state_->opacity = opacity; }
void Buffered::setOnHoverEnter(Func<void()> callable) { state_->onHoverEnter = std::move(callable); }
void Buffered::setOnHoverLeave(Func<void()> callable) { state_->onHoverLeave = std::move(callable); }

bool Buffered::onEvent(Event& event) {
    // Held: a hover callable may drop the last outside reference.
    Shared<Widget> self = weak_from_this().lock();
    const bool handled = Widget::onEvent(event);
    if (event.kind != EventKind::MouseMove) return handled;
    Root* r = root.get();
    if (!r) return handled;
    State& s = *state_;
    const Vec2f mouse = r->getMousePos();
    const bool inside = mouse.x >= cachedPosition.x && mouse.y >= cachedPosition.y &&
                        mouse.x <= cachedPosition.x + dimensions.x && mouse.y <= cachedPosition.y + dimensions.y;
    if (inside && !s.hovered) {
        s.hovered = true;
        if (s.onHoverEnter) s.onHoverEnter();
    } else if (!inside && s.hovered) {
        s.hovered = false;
        if (s.onHoverLeave) s.onHoverLeave();
    }
    return handled;
}

Optional<::Image> Buffered::capture() {
    State& s = *state_;
    if (!s.framebuffer || !s.framebuffer->isCreated()) return {};
    uniqdata<u8> pixels;
    const FramebufferReadback readback = s.framebuffer->readPixels(pixels, false);
    if (readback.width == 0 || readback.height == 0) return {};
    ::Image image = image::allocate(static_cast<i32>(readback.width), static_cast<i32>(readback.height), Pixel::RGBA32);
    const std::size_t rowBytes = std::size_t{readback.width} * 4;
    // GL hands the bottom row first: only the row order is reversed, the pixels keep RGBA.
    for (u32 row = 0; row < readback.height; ++row) {
        const u8* from = pixels.data() + std::size_t{readback.height - 1 - row} * readback.stride;
        std::memcpy(image.pixels.data() + std::size_t{row} * static_cast<std::size_t>(image.stride), from, rowBytes);
    }
    return image;
}

}  // namespace gui
