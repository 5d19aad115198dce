#include "gui/widgets/loading.h"

#include <cmath>

#include <fmt/format.h>

#include "gui/draw_backend.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/signal.h"

namespace gui {

namespace {

constexpr float PhaseStep = 0.02f;
constexpr float FadeFactor = 0.925f;
constexpr float LabelBelowCentre = 48.0f;

}  // namespace

struct Loading::State {
    Vec4f colour{1.0f, 1.0f, 1.0f, 1.0f};
    SignalConnection<> tick;
    float phase = 0.0f;
    bool barMode = true;
    Image* spinner = nullptr;
    u32 cell = 0;
    bool overlay = false;
    Weak<Text> label;
    float fade = 1.0f;
};

namespace {
// Overlays alive on the GUI thread, which constructs and destroys every widget.
int overlaysAlive = 0;
}  // namespace

Loading::Loading(const Shared<Widget>& parent, bool overlay) : Widget(parent), state_(std::make_unique<State>()) {
    state_->overlay = overlay;
    if (overlay) ++overlaysAlive;
}

Loading::~Loading() {
    state_->tick.disconnect();
    if (state_->overlay) --overlaysAlive;
}

int Loading::overlaysShown() { return overlaysAlive; }

void Loading::init() {
    if (state_->overlay) useSpriteAnimation();
    if (Root* r = root.get(); r && r->onFrame) r->onFrame->connect(state_->tick, [this] { tick(); });
}

void Loading::tick() {
    State& s = *state_;
    s.phase += PhaseStep;
    if (s.phase >= 1.0f) s.phase = 0.0f;
    s.fade *= FadeFactor;
    s.cell = (s.cell + 1) % (SpinnerColumns * SpinnerRows);
    if (s.spinner) s.spinner->setSpriteCell(s.cell % SpinnerColumns, s.cell / SpinnerColumns, SpinnerColumns, SpinnerRows);
    // A hidden or detached indicator keeps its phase but asks for no redraws, so a folded panel
    // holding one lets its window rest.
    if (visible && !parent.expired()) invalidate();
}

Vec2f Loading::barSpan(float a) {
    const float start = a < 0.5f ? 2.0f * a * a : 1.0f - (2.0f - 2.0f * a) * (2.0f - 2.0f * a) / 2.0f;
    float end = 0.0f;
    if (a <= 0.0f) end = 0.0f;
    else if (a >= 1.0f) end = 1.0f;
    else if (a < 0.5f) end = std::exp2(20.0f * a - 10.0f) / 2.0f;
    else end = (2.0f - std::exp2(10.0f - 20.0f * a)) / 2.0f;
    return {start, end};
}

void Loading::useSpriteAnimation() {
    State& s = *state_;
    s.barMode = false;
    if (!s.spinner) {
        auto spinner = std::make_shared<Image>(shared_from_this());
        spinner->init();
        addChildDirect(spinner);
        spinner->setSource("loading_animation.webp");
        s.spinner = spinner.get();
    }
    s.spinner->setVisible(true);
    s.spinner->setSpriteCell(0, 0, SpinnerColumns, SpinnerRows);
    markDirty();
}

void Loading::useBarAnimation() {
    state_->barMode = true;
    if (state_->spinner) state_->spinner->setVisible(false);
}

void Loading::setColor(Vec4f color) {
    if (color == state_->colour) return;
    state_->colour = color;
    invalidate();
}

Vec4f Loading::color() const { return state_->colour; }
float Loading::fade() const { return state_->fade; }
float Loading::phase() const { return state_->phase; }
bool Loading::isOverlay() const { return state_->overlay; }
bool Loading::isBarMode() const { return state_->barMode; }
Text* Loading::label() const { return state_->label.lock().get(); }
Image* Loading::spinner() const { return state_->spinner; }

void Loading::setProgress(std::string_view text, float value) {
    State& s = *state_;
    Shared<Text> label = s.label.lock();
    if (!label) {
        label = std::make_shared<Text>(shared_from_this());
        label->init();
        addChild(label);
        Root* r = root.get();
        label->setShadow(true, r ? std::optional<Vec4f>(r->getColor("text_shadow")) : std::nullopt, 1.0f);
        label->setPtSize(16);
        label->setFont("thick");
        s.label = label;
    }
    const int percent = static_cast<int>(value * 100.0f);
    label->setText(text.empty() ? fmt::format("{}%", percent) : fmt::format("{} {}%", text, percent));
    markDirty();
}

bool Loading::onEvent(Event& event) {
    const bool handled = Widget::onEvent(event);
    return state_->overlay || handled;
}

void Loading::updateLayout() {
    State& s = *state_;
    if (Shared<Widget> owner = parent.lock(); owner && s.overlay) {
        dimensions = owner->dimensions;
        if (Shared<Text> label = s.label.lock()) {
            updateLayoutRecursive(*label);
            label->setPosition({(owner->dimensions.x - label->dimensions.x) * 0.5f,
                                (owner->dimensions.y - label->dimensions.y) * 0.5f + LabelBelowCentre});
        }
    }
    Widget::updateLayout();
    if (s.spinner) {
        const Vec2f size = s.overlay ? Vec2f{SpinnerSize, SpinnerSize} : dimensions;
        s.spinner->setRect(dimensions * 0.5f - size * 0.5f, size);
    }
}

void Loading::draw(Painter& painter) {
    State& s = *state_;
    Root* r = root.get();
    DrawBackend* backend = r ? r->drawBackend() : nullptr;
    const Vec2f p = painter.currentTransform();
    if (backend) {
        if (s.barMode) {
            const Vec2f span = barSpan(s.phase);
            const float left = std::min(span.x, span.y);
            const float right = std::max(span.x, span.y);
            backend->fillRect(s.colour, {p.x + left * dimensions.x, p.y}, {(right - left) * dimensions.x, dimensions.y});
        } else if (s.overlay) {
            backend->fillRect({0.0f, 0.0f, 0.0f, 0.8f - 0.8f * s.fade}, p, dimensions);
            const int radius = static_cast<int>((1.0f - s.fade) * 32.0f);
            if (radius > 0 && !r->powersave()) backend->blurBackground(p, dimensions, static_cast<float>(radius), *this);
        }
    }
    Widget::draw(painter);
}

}  // namespace gui
