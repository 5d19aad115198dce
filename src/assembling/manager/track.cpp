#include "assembling/manager/track.h"

#include "util/json/json.h"
#include "util/str/vector_text.h"

namespace assembling {

void Track::toJson(ojson::Object& out) const {
    out.setInt32("version", 1);
    out.setString("uuid", uuid.toString());
    out.setFloat("volume", volume);
    out.setBoolean("muted", muted);
    out.setString("color", str::formatFloats(color));
    out.setBoolean("locked", locked);
    out.setBoolean("visible", visible);
    if (!name.empty()) out.setString("name", name);
}

bool Track::fromJson(const ojson::Object& in) {
    std::string text;
    const bool hasText = in.readString("uuid", text);
    if (hasText) Uuid::parseLegacy(text, uuid);
    i64 version = 0;
    in.readNumber("version", version);
    if (hasText) {
        if (version != 0) {
            Uuid::parse(text, uuid);
        } else {
            Uuid::parseLegacy(text, uuid);
        }
    }
    if (uuid.isNull()) return false;
    in.readNumber("volume", volume);
    in.readBoolean("muted", muted);
    if (in.readString("color", text)) str::scanFloats(text, color);
    in.readBoolean("locked", locked);
    in.readString("name", name);
    in.readBoolean("visible", visible);
    return true;
}

}  // namespace assembling
