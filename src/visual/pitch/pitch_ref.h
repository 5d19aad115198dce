#pragma once
// PitchRef: how documents refer to a pitch, by the name of a pitch file under "pitches/" in the
// resource archive or by the id of a row of the workspace's pitches table. With both set the file
// name is used.
//
// JSON keys inside the holding document: "pitch_filename" (string) and "pitch_id" (integer).
// Text form (the pitch chooser's keys): "" no pitch, "#<decimal id>" a row, anything else a file.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace ojson {
class Object;
}

namespace visual {

class Pitch;
class PitchStore;

struct PitchRef {
    Optional<std::string> filename;
    Optional<i64> id;

    bool empty() const { return !filename && !id; }

    // "pitch_filename" and "pitch_id", each only when set.
    void toJson(ojson::Object& object) const;
    // The reference the object holds: a string "pitch_filename" alone when present, else a number
    // "pitch_id"; none when neither is there.
    static Optional<PitchRef> fromJson(const ojson::Object& object);
    // A new pitch loaded by the object's reference; null when it has none or loading fails.
    // Exceptions of the pitch reader reach the caller.
    static Shared<Pitch> loadPitch(const ojson::Object& object, PitchStore* workspace);

    // The empty text gives no reference; "#" followed by a 32-bit decimal number an id; any other
    // text a file name. A "#" text without a valid number (or with text after it) is no
    // reference: it names no row and cannot be a file name the chooser produced.
    static PitchRef fromText(std::string_view text);
    // The text form: the file name, else "#" and the id, else empty.
    std::string toText() const;

    friend bool operator==(const PitchRef&, const PitchRef&) = default;
};

}  // namespace visual
