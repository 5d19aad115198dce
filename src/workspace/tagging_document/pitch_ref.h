#pragma once
// Stand-in for the pitch reference of the 3D models and pitches subsystem: a tagging keeps only
// which pitch it uses (a file of the pitches directory or a row of the pitches table); loading
// the pitch is that subsystem's business.

#include <string>

#include "util/optional.h"
#include "util/types.h"

namespace ojson {
class Object;
}

namespace visual {

struct PitchRef {
    Optional<std::string> filename;
    Optional<i64> id;

    bool empty() const { return !filename && !id; }
    // "pitch_filename" and "pitch_id", each only when set.
    void writeReferenceJson(ojson::Object& object) const;
    // A text "pitch_filename" wins over a number "pitch_id"; none when neither is there.
    static Optional<PitchRef> fromReferenceJson(const ojson::Object& object);

    friend bool operator==(const PitchRef&, const PitchRef&) = default;
};

}  // namespace visual
