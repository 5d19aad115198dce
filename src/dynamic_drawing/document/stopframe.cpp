#include "dynamic_drawing/document/stopframe.h"

#include "util/json/json.h"

namespace dynamic_drawing {

void Stopframe::toJson(ojson::Object& out) const {
    out.setUInt32("real_timestamp", frame);
    out.setUInt32("duration", duration);
}

bool Stopframe::fromJson(const ojson::Object& in) {
    i64 read = 0;
    if (!in.readNumber("real_timestamp", read)) return false;
    frame = static_cast<u32>(read);
    if (!in.readNumber("duration", read)) return false;
    duration = static_cast<u32>(read);
    return true;
}

}  // namespace dynamic_drawing
