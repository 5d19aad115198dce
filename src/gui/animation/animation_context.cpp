#include "gui/animation/animation_context.h"

#include <algorithm>

#include "gui/animation/animated_value.h"

namespace gui {

void AnimationContext::registerValue(AnimatedValue* value) {
    if (!value || std::find(registry_.begin(), registry_.end(), value) != registry_.end()) return;
    if (!freeSlots_.empty()) {
        registry_[freeSlots_.back()] = value;
        freeSlots_.pop_back();
    } else {
        registry_.push_back(value);
    }
    value->setFrame(frame_);
}

void AnimationContext::unregisterValue(AnimatedValue* value) {
    if (!value) return;
    const auto it = std::find(registry_.begin(), registry_.end(), value);
    if (it == registry_.end()) return;
    *it = nullptr;
    freeSlots_.push_back(static_cast<std::size_t>(it - registry_.begin()));
}

void AnimationContext::setFrame(i32 f) {
    if (f == frame_) return;
    frame_ = f;
    frameChanged.emit();
    // By index: a value's listener may register or destroy other values meanwhile.
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (AnimatedValue* value = registry_[i]) value->setFrame(f);
    }
}

}  // namespace gui
