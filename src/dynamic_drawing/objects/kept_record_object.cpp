#include "dynamic_drawing/objects/kept_record_object.h"

#include "util/json/json.h"

namespace dynamic_drawing {

namespace {

// The polygon's shape setting, as its record stores it.
u8 polygonShape(const std::string& recordText) {
    if (recordText.empty()) return 0;
    ojson::ValuePtr record = ojson::parse(recordText);
    i64 shape = 0;
    if (record && record->asObject() && record->asObject()->readNumber("shape", shape) && shape >= 0 && shape <= 255)
        return static_cast<u8>(shape);
    return 0;
}

}  // namespace

KeptRecordObject::KeptRecordObject(DrawingDocument& document, ObjectKind kind, u8 variant)
    : Object(document), kind_(kind), variant_(variant) {}

std::string_view KeptRecordObject::label() const {
    switch (kind_) {
        case ObjectKind::measure: return measureLabel(variant_);
        case ObjectKind::speedometer: return speedometerLabel(variant_);
        case ObjectKind::polygon: return polygonLabel(polygonShape(recordText_));
        default: return Object::label();
    }
}

std::string_view KeptRecordObject::icon() const {
    if (kind_ == ObjectKind::polygon) return polygonIcon(polygonShape(recordText_));
    return Object::icon();
}

void KeptRecordObject::save(ojson::Object& out, const ObjectIOOptions& options) const {
    Object::save(out, options);
    if (recordText_.empty()) return;
    ojson::ValuePtr record = ojson::parse(recordText_);
    if (!record || !record->asObject()) return;
    // The base's keys stand as written; only the kind's own keys come from the kept record.
    for (std::string_view shared : {"overlay", "VposX", "VposY", "VposZ", "entity", "animate", "showup_anim",
                                    "animation_in_dur", "animation_out_dur", "position_shift", "name", "group_name"})
        record->asObject()->set(shared, ojson::ValuePtr());
    out.merge(std::move(*record->asObject()));
}

bool KeptRecordObject::load(const ojson::Object& in, const ObjectIOOptions& options) {
    if (!Object::load(in, options)) return false;
    recordText_ = in.write();
    return true;
}

}  // namespace dynamic_drawing
