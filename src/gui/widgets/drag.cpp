#include "gui/widgets/drag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "gui/dialogs/popup_edit_box.h"
#include "gui/event.h"
#include "gui/layout_enums.h"
#include "gui/popups/notification.h"
#include "gui/popups/notification_title.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag_expression.h"
#include "gui/key_state.h"
#include "gui/widgets/text.h"
#include "util/float_to_int.h"
#include "util/localisation.h"

namespace gui {

namespace {

constexpr Vec2f DefaultSize{128.0f, 24.0f};
constexpr Vec4f ArrowIconColor{1.0f, 1.0f, 1.0f, 0.8f};

std::string translated(Root* root, std::string_view key) {
    const Localisation* localisation = root ? root->localisation() : nullptr;
    return localisation ? localisation->translate(key) : std::string(key);
}

// The whole number the text shows in integer mode, truncated toward zero and kept in range.
long long wholePart(float value) { return truncateToInt64(value); }

}  // namespace

Drag::Drag(const Shared<Widget>& parent) : Widget(parent) { setDimensions(DefaultSize); }

Drag::~Drag() {
    popup_.reset();
    onPress_.reset();
    onChange_.reset();
    watchers_.cancelAll();
}

void Drag::init() {
    Root* r = root.get();
    if (r) r->findColor("accent", fillColor_);

    Shared<Text> text = makeChild<Text>(*this);
    text_ = text.get();
    text->setFont("thick");
    text->setLabelMode(false);
    text->setAlign(AlignHoriz::Center, AlignVert::Center);
    text->setShadow(true, std::nullopt, 1.0f);

    auto makeArrow = [this](std::string_view icon, float direction) {
        Shared<Button> arrow = makeChild<Button>(*this);
        arrow->setBorderRadius(16);
        arrow->setIcon(icon, 0.6f);
        arrow->setIconColor(ArrowIconColor);
        arrow->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
        arrow->setOnClick(watchers_, [this, direction] { stepBy(direction * step_); });
        return arrow.get();
    };
    leftArrow_ = makeArrow("gui/arrow_left.webp", -1.0f);
    rightArrow_ = makeArrow("gui/arrow_right.webp", 1.0f);
}

void Drag::updateLayout() {
    Widget::updateLayout();
    const float w = dimensions.x;
    const float h = dimensions.y;
    if (leftArrow_) leftArrow_->setRect({0.0f, 0.0f}, {h, h});
    if (rightArrow_) rightArrow_->setRect({w - h, 0.0f}, {h, h});
    if (text_) text_->setPosition({w / 2.0f, h / 2.0f});
}

// ---- value ----

float Drag::constrain(float value) const {
    if (hardMin_) value = std::max(*hardMin_, value);
    if (hardMax_) value = std::min(*hardMax_, value);
    // Halves away from zero.
    if (integerMode_) value = std::round(value);
    return value;
}

void Drag::notifyChange() { onChange_.callNow(value_); }

void Drag::store(float value, bool notify) {
    textDirty_ = true;
    value_ = value;
    if (notify) notifyChange();
    invalidate();
}

Drag& Drag::setValue(float value, bool notify) {
    // A value that is not a number would be stored and passed on unclamped.
    if (std::isnan(value)) return *this;
    const float x = constrain(value);
    if (x == value_) return *this;
    store(x, notify);
    return *this;
}

void Drag::stepBy(float delta) {
    if (integerMode_ && delta != 0.0f && std::fabs(delta) < 1.0f) delta = delta < 0.0f ? -1.0f : 1.0f;
    const float x = constrain(value_ + delta);
    if (std::isnan(x) || x == value_) return;
    store(x, true);
}

Drag& Drag::setLimits(std::optional<float> minimum, std::optional<float> maximum) {
    hardMin_ = minimum;
    hardMax_ = maximum;
    if (!softMin_) softMin_ = minimum;
    if (!softMax_) softMax_ = maximum;
    return *this;
}

Drag& Drag::setSoftLimits(std::optional<float> minimum, std::optional<float> maximum) {
    softMin_ = minimum;
    softMax_ = maximum;
    return *this;
}

Drag& Drag::setStep(float step) {
    step_ = step;
    return *this;
}

Drag& Drag::setIntegerMode(bool value) {
    integerMode_ = value;
    if (value && step_ < 1.0f) step_ = 1.0f;
    return *this;
}

void Drag::setUnit(std::string_view unit) { unit_ = unit; }

void Drag::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (text_) text_->setColor(Vec4f{1.0f, 1.0f, 1.0f, enabled ? 1.0f : 0.3f});
    if (leftArrow_) leftArrow_->setEnabled(enabled);
    if (rightArrow_) rightArrow_->setEnabled(enabled);
}

void Drag::setOnChange(WatcherMaster& owner, Func<void(float)> callback) { onChange_.set(owner, std::move(callback)); }

void Drag::setOnPress(WatcherMaster& owner, Func<void()> callback) { onPress_.set(owner, std::move(callback)); }

float Drag::fillFraction() const {
    const std::optional<float> lower = softMin_ ? softMin_ : hardMin_;
    const std::optional<float> upper = softMax_ ? softMax_ : hardMax_;
    if (!lower || !upper) return 0.0f;
    return (value_ - *lower) / (*upper - *lower);
}

std::string Drag::valueText() const {
    std::string number;
    if (integerMode_)
        number = fmt::format("{}", wholePart(value_));
    else if (step_ >= 0.05f)
        number = fmt::format("{:.2f}", value_);
    else
        number = fmt::format("{:.4f}", value_);
    return number + unit_;
}

// ---- input ----

bool Drag::onEvent(Event& event) {
    if (!enabled_) return false;
    if (Widget::onEvent(event)) return true;
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    if (event.kind == EventKind::MouseDown) {
        const bool inside = mouse.x >= cachedPosition.x && mouse.y >= cachedPosition.y &&
                            mouse.x <= cachedPosition.x + dimensions.x && mouse.y <= cachedPosition.y + dimensions.y;
        if (!inside) return false;
        onPress_.callNow();
        pressed_ = true;
        pressPosition_ = mouse;
        lastX_ = mouse.x;
        return true;
    }
    const bool motion = event.kind == EventKind::MouseMove;
    if (!pressed_ || (!motion && event.kind != EventKind::MouseUp)) return false;

    const bool fine = isLeftShiftDown();
    float delta = (mouse.x - lastX_) * step_;
    if (!integerMode_) delta *= fine ? FineDragFactor : DragFactor;
    lastX_ = mouse.x;
    setValue(value_ + delta, true);
    if (motion) return false;

    const Vec2f moved = mouse - pressPosition_;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < ClickDistance) openTypedEntry();
    pressed_ = false;
    return true;
}

void Drag::openTypedEntry() {
    dialogs::PopupEditBox::Params params;
    params.maxLength = TypedEntryLimit;
    params.title = "ENTER_VALUE";
    params.text = fmt::format("{}", value_);
    popup_.reset();
    popup_ = std::make_unique<dialogs::PopupEditBox>(*this, std::move(params));
    popup_->onDone = [this, alive = watchers_.makeWatcher()] {
        // Deferred: the popup is in the middle of its own close.
        if (!alive->isValid()) return;
        postToWindow(*this, [this, still = watchers_.makeWatcher()] {
            if (still->isValid()) popup_.reset();
        });
    };
    popup_->setOnSubmit(watchers_, [this](std::string_view text) { applyExpression(text); });
}

void Drag::applyExpression(std::string_view submitted) {
    std::string text(submitted);
    std::replace(text.begin(), text.end(), ',', '.');
    if (text.empty()) return;
    const std::optional<double> result = evaluateExpression(text);
    if (!result) {
        notify(*this, NotificationTitle::ERROR, fmt::format("{}: {}", translated(root.get(), "EXPRESSION_ERROR"), text));
        return;
    }
    setValue(static_cast<float>(*result), true);
}

}  // namespace gui
