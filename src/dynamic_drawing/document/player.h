#pragma once
// dynamic_drawing::Player: one tracked person or object of a drawing. Its identity and look are
// kept in the document's JSON; its per-frame positions are a compressed media resource of the
// drawing, read on first use and written only when they changed.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dynamic_drawing/document/player_position.h"
#include "util/optional.h"
#include "util/signal.h"

class CameraPose;

namespace ojson {
class Object;
}

namespace dynamic_drawing {

class DrawingDocument;

enum class TeamGroup : i32 { guests = 0, hosts = 1 };

// What a tracked entity is.
enum class TrackingVariant : i32 { manual = -1, player = 0, ball = 1 };

// "guests" or "hosts"; empty for another value.
std::string_view teamGroupName(TeamGroup group);
// The exact word only (case-sensitive).
Optional<TeamGroup> parseTeamGroup(std::string_view text);
// "manual", "player" or "ball"; empty for another value.
std::string_view trackingVariantName(TrackingVariant variant);
// The kind of a tracked entity of the exact word: "player" 0, "manual" -1, "ball" 1.
Optional<i32> parseTrackedEntityKind(std::string_view text);

// Positions resources are refused beyond this many records (a day of video at 60 frames a second).
inline constexpr std::size_t kMaxPositionRecords = 24u * 3600u * 60u;

class Player : public std::enable_shared_from_this<Player> {
public:
    explicit Player(DrawingDocument& document);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    DrawingDocument& document() const { return *document_; }

    // ---- identity and look ----
    i32 id() const { return id_; }
    void setId(i32 id) { id_ = id; }
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    u32 number() const { return number_; }
    void setNumber(u32 number) { number_ = number; }
    Optional<TeamGroup> teamGroup() const { return teamGroup_; }
    void setTeamGroup(Optional<TeamGroup> group) { teamGroup_ = group; }
    Optional<TrackingVariant> variant() const { return variant_; }
    void setVariant(Optional<TrackingVariant> variant) { variant_ = variant; }
    Observable<Vec3f>& color() { return color_; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    const std::string& markerName() const { return markerName_; }
    void setMarkerName(std::string_view name) { markerName_ = name; }
    float markerSize() const { return markerSize_; }
    void setMarkerSize(float size) { markerSize_ = size; }
    // Positions, colour, visibility, marker, name and variant of the other player; the positions
    // count as changed. Id, number, team group and the positions row stay.
    void copyFrom(Player& other);

    // ---- positions ----
    // Reads the stored positions once; a row that cannot be read is tried again next time.
    void ensurePositionsLoaded();
    const PlayerPositions& positions();
    bool hasPositions();
    i32 firstTrackedFrame();
    i32 lastTrackedFrame();
    void setPositionAt(i32 frame, const PlayerPosition& position);
    void markPositionsChanged();
    bool erasePosition(i32 frame);
    void erasePositionsFrom(i32 frame);
    void erasePositionsUpTo(i32 frame);
    void erasePositionsBetween(i32 first, i32 last);
    void clearPositions();
    // The tracked position at a frame, interpolated between tracked frames. Outside the tracked
    // range: false, unless `clamp` or the drawing is single-frame (then the nearest end). With a
    // camera pose the foot point of an interpolated frame is the projection of its world point.
    bool trackedPositionAt(i32 frame, PlayerPosition& out, bool clamp, const CameraPose* pose = nullptr);
    // The live override while its owner keeps it, else trackedPositionAt.
    bool positionAt(i32 frame, PlayerPosition& out, bool clamp, const CameraPose* pose = nullptr);
    void setLiveOverride(std::weak_ptr<PlayerPosition> position) { liveOverride_ = std::move(position); }
    // One position per frame from the first to the last tracked frame.
    std::vector<PlayerPosition> densePositions();
    // Mean player height over the positions in memory (does not load).
    float meanHeight() const;

    // ---- persistence ----
    Optional<i64> positionsId() const { return positionsId_; }
    u8 positionsVersion() const { return positionsVersion_; }
    bool positionsLoaded() const { return positionsLoaded_; }
    bool positionsChanged() const { return positionsChanged_; }
    bool pathChanged() const { return pathChanged_; }
    void setPathChanged(bool changed) { pathChanged_ = changed; }
    // Writes the changed positions to the workspace first; `asCopy` gives them a row of their own.
    void save(ojson::Object& out, bool asCopy);
    // False without a numeric "id" or a string "name".
    bool load(const ojson::Object& in);

private:
    void writePositions(bool asCopy);
    void changed();

    DrawingDocument* document_;
    i32 id_ = -1;
    std::string name_;
    u32 number_ = 0;
    Optional<TeamGroup> teamGroup_;
    Optional<TrackingVariant> variant_;
    Observable<Vec3f> color_{Vec3f(1.0f, 1.0f, 1.0f), {}};
    bool visible_ = true;
    std::string markerName_ = "circle";
    float markerSize_ = 6.0f;
    PlayerPositions positions_;
    Optional<i64> positionsId_;
    u8 positionsVersion_ = kPositionsLayout;
    bool positionsLoaded_ = false;
    bool positionsChanged_ = false;
    bool pathChanged_ = true;
    std::weak_ptr<PlayerPosition> liveOverride_;
};

}  // namespace dynamic_drawing
