#include "gui/animation/animated_value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "gui/animation/animation_context.h"
#include "util/json/json.h"
#include "util/signal.h"

namespace gui {

namespace {

// A NaN on either side counts as a change.
bool differs(float a, float b) { return !(a == b); }

// A frame number of a document: fractions truncated, then the low 32 bits. Numbers beyond the
// 64-bit range saturate and a NaN reads as 0, so hostile documents cannot reach an undefined
// conversion.
i32 frameFromJson(const ojson::Number& number) { return static_cast<i32>(number.toInt64()); }

}  // namespace

AnimatedValue::AnimatedValue(AnimationContext& context, const i32* frameOffset)
    : context_(&context), frameOffset_(frameOffset) {
    context_->registerValue(this);
}

AnimatedValue::~AnimatedValue() { context_->unregisterValue(this); }

AnimatedValue& AnimatedValue::operator=(const AnimatedValue& other) {
    if (this == &other) return *this;
    frame_ = other.frame_;
    value_ = other.value_;
    keyframes_ = other.keyframes_;
    minimum_ = other.minimum_;
    maximum_ = other.maximum_;
    uiMinimum_ = other.uiMinimum_;
    uiMaximum_ = other.uiMaximum_;
    return *this;
}

AnimatedValue::Keyframe* AnimatedValue::keyframeAt(i32 frame) {
    const auto it = keyframes_.find(frame);
    return it == keyframes_.end() ? nullptr : &it->second;
}

std::optional<AnimatedValue::KeyframeRef> AnimatedValue::previousKeyframe(i32 frame) {
    const auto it = keyframes_.find(frame);
    if (it == keyframes_.end() || it == keyframes_.begin()) return std::nullopt;
    const auto prev = std::prev(it);
    return KeyframeRef{&prev->second, prev->first};
}

std::optional<AnimatedValue::KeyframeRef> AnimatedValue::nextKeyframe(i32 frame) {
    const auto it = keyframes_.upper_bound(frame);
    if (it == keyframes_.end()) return std::nullopt;
    return KeyframeRef{&it->second, it->first};
}

float AnimatedValue::evaluate(i32 frame) const {
    if (keyframes_.empty()) return value_;
    if (const auto exact = keyframes_.find(frame); exact != keyframes_.end()) return exact->second.value;
    if (keyframes_.size() == 1) return keyframes_.begin()->second.value;
    const auto next = keyframes_.upper_bound(frame);
    if (next == keyframes_.begin()) return next->second.value;
    if (next == keyframes_.end()) return keyframes_.rbegin()->second.value;
    const auto prev = std::prev(next);
    // The differences in 64 bits: frames may lie at both ends of the 32-bit range.
    const float t = static_cast<float>(static_cast<i64>(frame) - prev->first) /
                    static_cast<float>(static_cast<i64>(next->first) - prev->first);
    const float e = ease(prev->second.easing, t);
    return (1.0f - e) * prev->second.value + e * next->second.value;
}

void AnimatedValue::setValue(float x) {
    if (minimum_) x = std::max(*minimum_, x);
    if (maximum_) x = std::min(*maximum_, x);
    if (Keyframe* here = keyframeAt(frame_)) {
        if (here->value == x) return;
        here->value = x;
        settle();
        emitKeyframes();
        return;
    }
    value_ = x;
    emitValue(x);
}

void AnimatedValue::setFrame(i32 f) {
    frame_ = f + (frameOffset_ ? *frameOffset_ : 0);
    reevaluate();
}

void AnimatedValue::reevaluate() {
    if (!keyframes_.empty()) settle();
}

void AnimatedValue::settle() {
    const float v = evaluate(frame_);
    if (!differs(v, value_)) return;
    value_ = v;
    emitValue(v);
}

void AnimatedValue::setLimits(Optional<float> minimum, Optional<float> maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void AnimatedValue::setUiRange(Optional<float> minimum, Optional<float> maximum) {
    uiMinimum_ = minimum;
    uiMaximum_ = maximum;
}

AnimatedValue::Keyframe* AnimatedValue::addKeyframe(i32 frame) {
    const auto [it, inserted] = keyframes_.try_emplace(frame, Keyframe{value_, Easing::InOutQuad});
    if (!inserted) {
        emitKeyframes();
        return nullptr;
    }
    settle();
    emitKeyframes();
    return &it->second;
}

void AnimatedValue::removeKeyframe(i32 frame) {
    if (keyframes_.erase(frame) != 0 && !keyframes_.empty()) settle();
    emitKeyframes();
}

void AnimatedValue::clearKeyframes() {
    if (keyframes_.empty()) return;
    keyframes_.clear();
    emitKeyframes();
}

bool AnimatedValue::moveKeyframe(i32 from, i32 to) {
    if (keyframes_.contains(to)) return false;
    auto node = keyframes_.extract(from);
    if (node.empty()) return false;
    node.key() = to;
    keyframes_.insert(std::move(node));
    return true;
}

void AnimatedValue::shiftKeyframes(i32 delta) {
    if (delta == 0) return;
    KeyframeMap shifted;
    for (const auto& [frame, keyframe] : keyframes_) {
        shifted.emplace_hint(shifted.end(), static_cast<i32>(static_cast<i64>(frame) + delta), keyframe);
    }
    keyframes_ = std::move(shifted);
    emitKeyframes();
}

Signal<float>& AnimatedValue::onValueChanged() {
    if (!valueChanged_) valueChanged_ = std::make_unique<Signal<float>>();
    return *valueChanged_;
}

Signal<>& AnimatedValue::onKeyframesChanged() {
    if (!keyframesChanged_) keyframesChanged_ = std::make_unique<Signal<>>();
    return *keyframesChanged_;
}

void AnimatedValue::emitValue(float v) {
    if (valueChanged_) valueChanged_->emit(v);
}

void AnimatedValue::emitKeyframes() {
    if (keyframesChanged_) keyframesChanged_->emit();
}

void AnimatedValue::toJson(ojson::Object& object) const {
    if (keyframes_.empty()) {
        object.setFloat("val", value_);
        return;
    }
    auto& frames = object.putArray("ki");
    auto& values = object.putArray("kv");
    auto& easings = object.putArray("ke");
    frames.payload().clear();
    values.payload().clear();
    easings.payload().clear();
    for (const auto& [frame, keyframe] : keyframes_) {
        frames.addNumber().setInt32(frame);
        values.addNumber().setFloat(keyframe.value);
        easings.addString().set(easingName(keyframe.easing));
    }
}

bool AnimatedValue::fromJson(const ojson::Object* object) {
    if (!object) return false;
    const ojson::Array* ki = object->tryGetArray("ki");
    const ojson::Array* kv = object->tryGetArray("kv");
    const ojson::Array* ke = object->tryGetArray("ke");
    if (ki && kv && ke) {
        std::vector<i32> frames;
        for (const auto& element : ki->payload()) {
            if (const auto* number = element ? element->asNumber() : nullptr) frames.push_back(frameFromJson(*number));
        }
        std::vector<float> values(frames.size(), 0.0f);
        std::size_t next = 0;
        for (const auto& element : kv->payload()) {
            if (next == values.size()) break;
            if (const auto* number = element ? element->asNumber() : nullptr) {
                values[next++] = static_cast<float>(number->toDouble());
            }
        }
        std::vector<Easing> easings(frames.size(), Easing::Linear);
        next = 0;
        for (const auto& element : ke->payload()) {
            if (next == easings.size()) break;
            if (const auto* name = element ? element->asString() : nullptr) {
                easings[next++] = parseEasing(name->payload().c_str());
            }
        }
        for (std::size_t i = 0; i < frames.size(); ++i) keyframes_[frames[i]] = Keyframe{values[i], easings[i]};
        return true;
    }
    if (const ojson::Number* val = object->tryGetNumber("val")) {
        setValue(static_cast<float>(val->toDouble()));
        return true;
    }
    return false;
}

}  // namespace gui
