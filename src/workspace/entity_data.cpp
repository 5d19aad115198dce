#include "workspace/entity_data.h"


#include <fmt/format.h>

#include "util/json/json.h"
#include "util/str/vector_text.h"

namespace db {

namespace {

std::unexpected<ErrorData> missingEntry(std::string_view key) {
    return std::unexpected<ErrorData>(ErrorData(fmt::format("entry \"{}\" not found", key)));
}

}  // namespace

JsonResult EntityData::toJSON(ojson::Object& object) const {
    const Optional<Uuid> own = getUuid();
    if (!own) return makeError("UUID not set");
    object.setString("uuid", own->toString());
    return {};
}

JsonResult EntityData::fromJSON(const ojson::Object& object) {
    const ojson::String* text = object.tryGetString("uuid");
    Uuid parsed;
    if (!text || !Uuid::parse(text->payload(), parsed)) return makeError("UUID not set");
    setUuid(parsed);
    return {};
}

Optional<Uuid> EntityData::getUuid() const {
    if (uuid.isNull()) return {};
    return uuid;
}

JsonResult readRequiredString(const ojson::Object& object, std::string_view key, std::string& out) {
    if (!object.readString(key, out)) return missingEntry(key);
    return {};
}

JsonResult readRequiredBool(const ojson::Object& object, std::string_view key, bool& out) {
    if (!object.readBoolean(key, out)) return missingEntry(key);
    return {};
}

JsonResult readRequiredFloat(const ojson::Object& object, std::string_view key, float& out) {
    if (!object.readNumber(key, out)) return missingEntry(key);
    return {};
}

JsonResult readRequiredColor(const ojson::Object& object, std::string_view key, std::array<float, 3>& out) {
    const ojson::String* text = object.tryGetString(key);
    if (!text) return missingEntry(key);
    std::array<float, 3> color{};
    float* fields[] = {&color[0], &color[1], &color[2]};
    if (!str::detail::scanFloatFields(text->payload(), fields, 3)) return missingEntry(key);
    out = color;
    return {};
}

void readOptionalUuid(const ojson::Object& object, std::string_view key, Uuid& out) {
    const ojson::String* text = object.tryGetString(key);
    Uuid parsed;
    if (text && Uuid::parse(text->payload(), parsed)) out = parsed;
}

void writeOptionalUuid(ojson::Object& object, std::string_view key, const Uuid& uuid) {
    if (uuid.isValid()) object.setString(key, uuid.toString());
}

}  // namespace db
