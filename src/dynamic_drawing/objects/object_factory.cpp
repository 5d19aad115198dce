#include "dynamic_drawing/objects/object_factory.h"

#include <array>

#include "dynamic_drawing/objects/kept_record_object.h"

namespace dynamic_drawing {

namespace {

std::array<ObjectMaker, kObjectKindCount>& makers() {
    static std::array<ObjectMaker, kObjectKindCount> table;
    return table;
}

}  // namespace

void setObjectMaker(ObjectKind kind, ObjectMaker maker) {
    const auto index = static_cast<std::size_t>(kind);
    if (index < kObjectKindCount) makers()[index] = std::move(maker);
}

const ObjectMaker& objectMaker(ObjectKind kind) {
    static const ObjectMaker kNone;
    const auto index = static_cast<std::size_t>(kind);
    return index < kObjectKindCount ? makers()[index] : kNone;
}

void registerObjectKinds() {
    for (std::size_t i = 0; i < kObjectKindCount; ++i) {
        if (makers()[i]) continue;
        const auto kind = static_cast<ObjectKind>(i);
        makers()[i] = [kind](DrawingDocument& document, u8 variant) -> Shared<Object> {
            return std::make_shared<KeptRecordObject>(document, kind, variant);
        };
    }
}

}  // namespace dynamic_drawing
