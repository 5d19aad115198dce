#include "gui/components/transform_attributes.h"

#include <array>
#include <utility>

#include "util/json/json.h"

namespace {

// The JSON members in the order they are written.
template <class Self>
auto jsonMembers(Self& self) {
    return std::array{
        std::pair{"Vleft", &self.left},           std::pair{"Vright", &self.right},
        std::pair{"Vbottom", &self.bottom},       std::pair{"Vtop", &self.top},
        std::pair{"Vangle", &self.angle},         std::pair{"Vscale", &self.scale},
        std::pair{"Vcrop_top", &self.cropTop},    std::pair{"Vcrop_bottom", &self.cropBottom},
        std::pair{"Vcrop_left", &self.cropLeft},  std::pair{"Vcrop_right", &self.cropRight},
    };
}

}  // namespace

TransformAttributes::TransformAttributes(gui::AnimationContext& context, const i32* frameOffset)
    : left(context, frameOffset),
      right(context, frameOffset),
      top(context, frameOffset),
      bottom(context, frameOffset),
      angle(context, frameOffset),
      scale(context, frameOffset),
      cropLeft(context, frameOffset),
      cropRight(context, frameOffset),
      cropTop(context, frameOffset),
      cropBottom(context, frameOffset) {
    scale.setValue(1.0f);
    scale.setLimits(0.0f, 10.0f);
    scale.setUiRange(0.0f, 1.0f);
    for (gui::AnimatedValue* crop : {&cropLeft, &cropRight, &cropTop, &cropBottom}) crop->setLimits(0.0f, 1.0f);
}

void TransformAttributes::shiftKeyframes(i32 frames) {
    for (gui::AnimatedValue* value : {&left, &right, &top, &bottom, &angle, &scale, &cropLeft, &cropRight, &cropTop,
                                      &cropBottom}) {
        value->shiftKeyframes(frames);
    }
}

void TransformAttributes::toJson(ojson::Object& object) const {
    for (const auto& [key, value] : jsonMembers(*this)) value->toJson(object.putObject(key));
    object.setBoolean("keep_aspect", keepAspect);
}

void TransformAttributes::fromJson(const ojson::Object& object) {
    for (const auto& [key, value] : jsonMembers(*this)) {
        if (const ojson::Object* member = object.tryGetObject(key)) value->fromJson(member);
    }
    object.readBoolean("keep_aspect", keepAspect);
}

TransformRect TransformAttributes::rect() const {
    return {left.value(), top.value(), right.value() - left.value(), bottom.value() - top.value(), angle.value(),
            scale.value()};
}
