#include "gui/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/slider_state.h"

namespace gui {

namespace {

float clampUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// Runs a stored callback from a local, so that a callback replacing itself (or the slider's
// others) does not destroy the callable while it runs. The slot gets it back unless it was given
// a new one meanwhile.
void run(Func<void()>& slot) {
    if (!slot) return;
    Func<void()> running = std::move(slot);
    running();
    if (!slot) slot = std::move(running);
}

}  // namespace

Slider::Slider(const Shared<Widget>& parent) : Widget(parent), impl_(std::make_unique<Impl>()) {}

Slider::~Slider() = default;

void Slider::init() {
    Widget::init();
    if (Root* r = root.get()) {
        const Vec4f text = r->getColor("text");
        impl_->fillColor = {text.x, text.y, text.z};
    }
    setDimensions(DefaultSize);
}

float Slider::getValue() const { return impl_->value; }

void Slider::setValue(float value) {
    const float v = clampUnit(value);
    if (v == impl_->value) return;
    impl_->geometryDirty = true;
    impl_->value = v;
    invalidate();
}

void Slider::setOnChange(Func<void()> callback) { impl_->onChange = std::move(callback); }
void Slider::setOnPress(Func<void()> callback) { impl_->onPress = std::move(callback); }
void Slider::setOnDrag(Func<void()> callback) { impl_->onDrag = std::move(callback); }
void Slider::setOnRelease(Func<void()> callback) { impl_->onRelease = std::move(callback); }

void Slider::setSteps(i32 steps) {
    if (steps == impl_->steps) return;
    impl_->steps = steps;
    rebuildMarks();
}

i32 Slider::steps() const { return impl_->steps; }

void Slider::setColor(Vec3f color) {
    impl_->fillColor = color;
    impl_->trackColor = color * 0.5f;
}

void Slider::setFillColor(Vec3f color) { impl_->fillColor = color; }
void Slider::setEnabled(bool value) { impl_->enabled = value; }
bool Slider::isEnabled() const { return impl_->enabled; }
void Slider::setHorizontal() { impl_->horizontal = true; }
void Slider::setVertical() { impl_->horizontal = false; }
bool Slider::isHorizontal() const { return impl_->horizontal; }
bool Slider::isHovering() const { return impl_->hovering; }
bool Slider::isDragging() const { return impl_->dragging; }
float Slider::trackThickness() const { return impl_->trackThickness; }
float Slider::handleFactor() const { return impl_->handleFactor; }
bool Slider::hoverAnimating() const { return impl_->hoverTicker.isConnected(); }
const std::vector<float>& Slider::markPositions() const { return impl_->markPositions; }
Vec3f Slider::fillColor() const { return impl_->fillColor; }
Vec3f Slider::trackColor() const { return impl_->trackColor; }

// ---- pointer ----

bool Slider::hoverTest(Vec2f mouse) const {
    const Vec2f origin = cachedPosition;
    const float w = dimensions.x;
    const float h = dimensions.y;
    // The sensitive area reaches half the breadth past either end, so the handle at 0 or 1 is
    // caught whole.
    if (impl_->horizontal)
        return mouse.x >= origin.x - h / 2 && mouse.x <= origin.x + w + h / 2 && mouse.y >= origin.y &&
               mouse.y <= origin.y + h;
    return mouse.y >= origin.y - w / 2 && mouse.y <= origin.y + h + w / 2 && mouse.x >= origin.x &&
           mouse.x <= origin.x + w;
}

float Slider::pointerValue(Vec2f mouse) const {
    if (impl_->horizontal) return clampUnit((mouse.x - cachedPosition.x) / dimensions.x);
    return clampUnit(1.0f - (mouse.y - cachedPosition.y) / dimensions.y);
}

void Slider::takePointerValue() {
    impl_->value = impl_->pointerValue;
    impl_->geometryDirty = true;
    run(impl_->onDrag);
    run(impl_->onChange);
    invalidate();
}

bool Slider::onEvent(Event& event) {
    if (Widget::onEvent(event)) return true;
    if (!impl_->enabled) return false;
    if (!event.isPointerEvent()) return false;
    // A callback may drop the last outside reference to the slider; it lives to the end here.
    const Shared<Widget> keepAlive = weak_from_this().lock();
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    Impl& s = *impl_;
    switch (event.kind) {
        case EventKind::MouseDown:
            s.hovering = hoverTest(mouse);
            s.pointerValue = pointerValue(mouse);
            if (!s.hovering) return false;
            s.dragging = true;
            run(s.onPress);
            run(s.onChange);
            takePointerValue();
            return true;
        case EventKind::MouseMove:
            s.hovering = hoverTest(mouse);
            s.pointerValue = pointerValue(mouse);
            if (s.hovering) startHoverAnimation();
            if (!s.dragging) return false;
            takePointerValue();
            return true;
        case EventKind::MouseUp:
            if (!s.dragging) return false;
            s.hovering = false;
            s.dragging = false;
            run(s.onRelease);
            run(s.onChange);
            return true;
        default:
            return false;
    }
}

// ---- hover animation ----

void Slider::startHoverAnimation() {
    Root* r = root.get();
    if (!r || !r->onFrame || impl_->hoverTicker.isConnected()) return;
    r->onFrame->connect(impl_->hoverTicker, [this] { stepHover(); });
}

void Slider::stepHover() {
    Impl& s = *impl_;
    const float targetTrack = s.hovering ? HoveredTrack : RestingTrack;
    const float targetHandle = s.hovering ? HoveredHandle : RestingHandle;
    const float trackStep = (targetTrack - s.trackThickness) * 0.2f;
    const float handleStep = (targetHandle - s.handleFactor) * 0.25f;
    s.trackThickness += trackStep;
    s.handleFactor += handleStep;
    s.geometryDirty = true;
    // Settled after the pointer left: an idle slider costs nothing per tick.
    if (!s.hovering && std::fabs(handleStep) < 0.001f && std::fabs(trackStep) < 0.1f) {
        s.hoverTicker.disconnect();
        return;
    }
    invalidate();
}

// ---- layout ----

void Slider::updateLayout() {
    Widget::updateLayout();
    impl_->geometryDirty = true;
    if (impl_->steps > 0) rebuildMarks();
}

void Slider::rebuildMarks() {
    Impl& s = *impl_;
    s.markPositions.clear();
    s.marksUploaded = false;
    if (s.steps <= 0) return;
    for (i32 i = 0; i <= s.steps; ++i)
        s.markPositions.push_back(static_cast<float>(i) / static_cast<float>(s.steps) * dimensions.x);
}

}  // namespace gui
