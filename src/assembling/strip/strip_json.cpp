// The common part of the strip JSON: identity, placement, track, name, marker colour, transform
// and transitions. Every kind writes and reads its own keys after these.

#include <algorithm>
#include <limits>

#include "assembling/manager/manager.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "util/base64.h"
#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/str/vector_text.h"

namespace assembling {

namespace {

// Names are short labels; a longer text is treated like one that is not Base64.
constexpr std::size_t MaxEncodedNameLength = 4 * 1024;

void parseUuidText(const std::string& text, i64 version, Uuid& target) {
    if (version != 0) {
        Uuid::parse(text, target);
    } else {
        Uuid::parseLegacy(text, target);
    }
}

std::string decodeName(const std::string& text) {
    if (text.size() > MaxEncodedNameLength) return {};
    try {
        return base64::decode(text);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void Strip::toJson(ojson::Object& out, const StorageSettings& settings) {
    out.setInt32("version", 1);
    out.setString("uuid", uuid().toString());
    out.setString("type", stripTypeName(type()));
    if (!settings.preset_only) {
        out.setInt64("position", getPosition());
        if (duration_) out.setInt64("duration", static_cast<i64>(*duration_));
        if (track) out.setString("track_uuid", track->uuid.toString());
        out.setString("name", base64::encodeString(name_));
        if (pip_color_) out.setString("pip_color", str::formatFloats(*pip_color_));
    }
    transform_.toJson(out.putObject("transform"));
    if (transition_in.enabled) transition_in.toJson(out.putObject("transition_in"));
    if (transition_out.enabled) transition_out.toJson(out.putObject("transition_out"));
}

co::Task<bool> Strip::parseJSON(const ojson::Object& in, const StorageSettings& settings) {
    i64 version = 0;
    in.readNumber("version", version);
    std::string text;
    // A preset carries the uuid of the strip it was saved from: applying it must not give this
    // strip another strip's identity.
    if (!settings.preset_only && in.readString("uuid", text)) parseUuidText(text, version, uuid_);
    if (in.readString("track_uuid", text)) {
        Uuid trackUuid;
        parseUuidText(text, version, trackUuid);
        setTrackByUuid(trackUuid);
    }
    if (const ojson::Object* transform = in.tryGetObject("transform")) transform_.fromJson(*transform);
    if (!settings.preset_only) {
        if (const ojson::Number* number = in.tryGetNumber("position")) {
            i64 position = number->toInt64();
            if (position > std::numeric_limits<i32>::max()) position = 0;
            setPosition(position);
        }
        // Bounded like the position, so that position + duration stays a frame number.
        if (const ojson::Number* number = in.tryGetNumber("duration")) {
            duration_ = static_cast<u64>(std::clamp<i64>(number->toInt64(), 0, std::numeric_limits<i32>::max()));
        }
        // Rows are numbered 0..255: an index outside them is skipped rather than growing the
        // timeline without end.
        if (const ojson::Number* number = in.tryGetNumber("entity_row_index")) {
            const i64 row = number->toInt64();
            if (row >= 0 && row <= MaxTrackRowIndex) {
                track = manager_.getOrCreateTrack(static_cast<i32>(row));
                placeEntityOnTrackRow();
            }
        }
        if (!track) co_return false;
        if (in.readString("name", text)) setName(decodeName(text));
        Vec3f color;
        if (in.readString("pip_color", text) && str::scanFloats(text, color)) pip_color_ = color;
    }
    if (const ojson::Object* transition = in.tryGetObject("transition_in")) transition_in.fromJson(*transition);
    if (const ojson::Object* transition = in.tryGetObject("transition_out")) transition_out.fromJson(*transition);
    co_return true;
}

}  // namespace assembling
