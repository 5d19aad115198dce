#pragma once
// Formations: named sets of player positions shipped under "formations/" in the resource archive,
// listed by "formations/list.json". A file belongs to a sport when its name begins with the
// pitch's formation text ("football_4_4_2.json" for a football pitch).
//
// A point (x, y) runs x across the pitch and y along it, both 0..1; on a pitch of W x H metres
// it stands at (y * W - W / 2, x * H - H / 2) from the centre (placeOnPitch).

#include <string>
#include <string_view>
#include <vector>

#include "util/math/generic_vec.h"

namespace ojson {
class Object;
}

namespace visual {

struct Formation {
    std::vector<GenericVec::Vec2<float>> points;
    std::string name;

    // "name" (string) and "points" ([x, y] pairs; bad elements skipped) appended; false when
    // either is missing or of another kind.
    bool fromJson(const ojson::Object& object);
    // "formations/<fileName>" from the archive; false when missing, not a JSON object or not a
    // formation. Never raises.
    bool load(std::string_view fileName);
};

// Metres from the pitch centre of a formation point on a pitch of that length and width.
GenericVec::Vec2<float> placeOnPitch(GenericVec::Vec2<float> point, float length, float width);

// The file names of "formations/list.json" that begin with the prefix (every one for an empty
// prefix) and whose formation loads, in list order, with the loaded formations. False when the
// list is missing or not a JSON array.
struct FormationEntry {
    std::string fileName;
    Formation formation;
};
bool listFormations(std::string_view prefix, std::vector<FormationEntry>& entries);

}  // namespace visual
