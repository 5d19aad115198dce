#include "visual/pitch/pitch_ref.h"

#include <charconv>

#include <fmt/format.h>

#include "util/json/json.h"
#include "visual/pitch/pitch.h"

namespace visual {

void PitchRef::toJson(ojson::Object& object) const {
    if (filename) object.setString("pitch_filename", *filename);
    if (id) object.setInt64("pitch_id", *id);
}

Optional<PitchRef> PitchRef::fromJson(const ojson::Object& object) {
    PitchRef ref;
    if (const ojson::String* name = object.tryGetString("pitch_filename")) {
        ref.filename = name->payload();
        return ref;
    }
    if (const ojson::Number* number = object.tryGetNumber("pitch_id")) {
        ref.id = number->toInt64();
        return ref;
    }
    return {};
}

Shared<Pitch> PitchRef::loadPitch(const ojson::Object& object, PitchStore* workspace) {
    const Optional<PitchRef> ref = fromJson(object);
    if (!ref) return nullptr;
    auto pitch = std::make_shared<Pitch>();
    if (!Pitch::loadFrom(*pitch, workspace, *ref)) return nullptr;
    return pitch;
}

PitchRef PitchRef::fromText(std::string_view text) {
    PitchRef ref;
    if (text.empty()) return ref;
    if (text.front() != '#') {
        ref.filename = std::string(text);
        return ref;
    }
    const std::string_view digits = text.substr(1);
    i32 id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, 10);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) ref.id = id;
    return ref;
}

std::string PitchRef::toText() const {
    if (filename) return *filename;
    if (id) return fmt::format("#{}", *id);
    return {};
}

}  // namespace visual
