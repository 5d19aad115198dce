#pragma once
// The parts of a tagging document: one tagged event (`TagEntity`) with its labels and pitch or
// goal location, the extra camera angles and the automatic-cut result, and the small enumerations
// with their stored names. The document itself is db::TaggingData (tagging_data.h).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"

namespace ojson {
class Object;
}

namespace tagging_data {

// A label attached to one event, with a free value shown after the label's name.
struct LabelRef {
    Uuid uuid;
    std::string metadata;

    friend bool operator==(const LabelRef&, const LabelRef&) = default;
};

// The stored values of the location marker icons; the names are the JSON and XML texts.
enum class LocationIcon : i32 {
    circle_filled = 0,
    circle_outline = 1,
    arrow_thin = 2,
    arrow = 3,
    hexagon = 4,
    pentagon = 5,
    square = 6,
};

// Empty for a value outside the enumeration.
std::string_view locationIconName(LocationIcon icon);
// Exact, case-sensitive names only.
Optional<LocationIcon> locationIconFromName(std::string_view name);

struct PitchLocation {
    GenericVec::Vec2<float> pos{};
    Optional<GenericVec::Vec2<float>> target;
    LocationIcon icon = LocationIcon::circle_outline;

    friend bool operator==(const PitchLocation&, const PitchLocation&) = default;
};

struct GoalLocation {
    GenericVec::Vec2<float> pos{};
    bool defended = false;

    friend bool operator==(const GoalLocation&, const GoalLocation&) = default;
};

// Where on the pitch and/or in the goal an event happened; both, one or neither part is set.
struct Location {
    Optional<PitchLocation> pitchView;
    Optional<GoalLocation> goalView;

    friend bool operator==(const Location&, const Location&) = default;
};

enum class StreamViewMode : i32 { separate_window = 0, sidebar = 1, grid = 2 };

std::string_view streamViewModeName(StreamViewMode mode);
Optional<StreamViewMode> streamViewModeFromName(std::string_view name);

// A further camera angle of the match, shifted against the tagging's own video.
struct AttachedStream {
    Uuid mediaUuid;
    float timeShift = 0.0f;
    std::string name;

    AttachedStream() = default;
    AttachedStream(const Uuid& media, std::string streamName, float shift)
        : mediaUuid(media), timeShift(shift), name(std::move(streamName)) {}

    void toJson(ojson::Object& object) const;
    // Needs all three keys with their kinds and a uuid that parses (`legacyUuid`: the uuid
    // texts of the oldest documents, whose version digits are repaired first).
    bool fromJson(const ojson::Object& object, bool legacyUuid);

    friend bool operator==(const AttachedStream&, const AttachedStream&) = default;
};

// The automatic cut detection's result: when it finished (0: never ran) and a colour per cell.
struct AutocutData {
    float finishedAt = 0.0f;
    std::map<float, GenericVec::Vec3<float>> cells;

    bool empty() const { return finishedAt == 0.0f && cells.empty(); }
    void toJson(ojson::Object& object) const;
    // Skips malformed cells; a repeated timestamp keeps the first colour.
    void fromJson(const ojson::Object& object);

    friend bool operator==(const AutocutData&, const AutocutData&) = default;
};

// One tagged event.
struct TagEntity {
    Uuid tag;
    float timeStart = 0.0f;
    float timeEnd = 0.0f;
    std::vector<Uuid> players;
    std::vector<LabelRef> labels;
    Optional<Uuid> team;
    Optional<i32> commentId;
    Optional<Location> location;

    // Re-adding a label moves it to the end and replaces its metadata.
    void setLabel(LabelRef label);
    bool removeLabel(const Uuid& label);
    const LabelRef* findLabel(const Uuid& label) const;

    friend bool operator==(const TagEntity&, const TagEntity&) = default;
};

// Appends unless present; the position of the uuid and whether it was appended.
std::pair<std::size_t, bool> addUniqueUuid(std::vector<Uuid>& list, const Uuid& uuid);
// Removes every occurrence, keeping the order of the rest.
void removeUuid(std::vector<Uuid>& list, const Uuid& uuid);

}  // namespace tagging_data

// "icons/tagging_location/<name>.webp" in the resource archive.
std::string taggingLocationIconPath(tagging_data::LocationIcon icon);
