#include "dynamic_drawing/document/shadow_manager.h"

#include "util/json/json.h"

namespace dynamic_drawing {

void ShadowManager::toJson(ojson::Object& out) const {
    out.setFloat("shadow_intensity", shadowIntensity_.value);
    out.setFloat("sun_elevation", sunElevation_.value);
    out.setFloat("sun_angle", sunAngle_.value);
}

void ShadowManager::fromJson(const ojson::Object& in) {
    float value = 0.0f;
    if (in.readNumber("shadow_intensity", value)) shadowIntensity_.set(value);
    if (in.readNumber("sun_elevation", value)) sunElevation_.set(value);
    if (in.readNumber("sun_angle", value)) sunAngle_.set(value);
}

}  // namespace dynamic_drawing
