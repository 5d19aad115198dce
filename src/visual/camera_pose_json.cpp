// The camera pose's text and JSON forms.

#include <fmt/format.h>

#include "util/json/object.h"
#include "util/json/oju2.h"
#include "util/str/vector_text.h"
#include "visual/camera_pose.h"

std::string CameraPose::toString() const {
    // fmt writes a float in its shortest form that reads back to the same float.
    return fmt::format("CameraPose(pos=({}, {}, {}) angles={} {} {} fov={})", position_.x, position_.y, position_.z,
                       horizontalAngle_, verticalAngle_, rollAngle_, fov_);
}

void CameraPose::toJson(ojson::Object& object) const {
    object.set("position", oju2::makeVec3Text(position_));
    object.setFloat("horizontal_angle", horizontalAngle_);
    object.setFloat("vertical_angle", verticalAngle_);
    object.setFloat("roll_angle", rollAngle_);
    object.setFloat("fov", fov_);
}

namespace {

// The position as "x y z" text or as an array of three numbers; raises on anything else.
Vec3f readPosition(const ojson::Value& value) {
    if (const ojson::String* text = value.asString()) {
        Vec3f parsed;
        if (str::scanFloats(text->payload(), parsed)) return parsed;
    }
    Vec3f parsed;
    if (!oju2::readVec3Array(parsed, value)) oju2::throwInvalidElementType(value.write(false, 0), oju2::Vec3TypeName);
    return parsed;
}

bool readAngle(const ojson::Object& object, std::string_view key, float& out) {
    const ojson::Value* value = object.find(key);
    if (!value) return false;
    oju2::readFloat(out, *value);
    return true;
}

}  // namespace

bool CameraPose::fromJson(const ojson::Object& object) {
    // Every reading error is an answer of false here; the fields read so far keep their values.
    try {
        const ojson::Value* position = object.find("position");
        if (!position) return false;
        position_ = readPosition(*position);
        return readAngle(object, "horizontal_angle", horizontalAngle_) &&
               readAngle(object, "vertical_angle", verticalAngle_) && readAngle(object, "roll_angle", rollAngle_) &&
               readAngle(object, "fov", fov_);
    } catch (const std::exception&) {
        return false;
    }
}
