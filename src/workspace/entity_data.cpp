#include "workspace/entity_data.h"

#include <charconv>

#include <fmt/format.h>

#include "util/json/json.h"

namespace db {

namespace {

std::unexpected<ErrorData> missingEntry(std::string_view key) {
    return std::unexpected<ErrorData>(ErrorData(fmt::format("entry \"{}\" not found", key)));
}

// Skips blanks, then reads one number the way "%g" writes it; false when there is none.
bool readFloatToken(std::string_view& text, float& out) {
    std::size_t start = text.find_first_not_of(" \t\n\r");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc{}) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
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
    std::string_view rest = text->payload();
    std::array<float, 3> color{};
    for (float& component : color) {
        if (!readFloatToken(rest, component)) return missingEntry(key);
    }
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
