#pragma once
// A tracked player's place on one frame of the source video, and the stored form of a player's
// positions: the media resource "player_positions", a zlib stream of fixed-size little-endian
// records in ascending frame order.

#include <map>
#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace dynamic_drawing {

struct PlayerPosition {
    Vec3f world{0.0f, 0.0f, 0.0f};  // metres; y is the height above the ground
    float height = 0.0f;            // the player's height estimated from the box, metres
    Vec2f foot{0.0f, 0.0f};         // screen foot point, normalised to the video (y downwards)
    Vec2f box{0.0f, 0.0f};          // detection box width and height, normalised

    bool operator==(const PlayerPosition&) const = default;
};

using PlayerPositions = std::map<i32, PlayerPosition>;

// The layout written: 36 bytes per record (frame, world x y z, foot x y, box w h, height).
inline constexpr u8 kPositionsLayout = 3;
// Record size of a layout: 36 for 3, 28 for 2 (no box), 24 for every other (no height, no box).
std::size_t positionRecordSize(u8 layout);
// The records of the bytes; a short remainder at the end is ignored; a frame met twice keeps the
// later record.
void readPositionRecords(std::span<const u8> bytes, u8 layout, PlayerPositions& out);
// Every position as a layout-3 record, in ascending frame order.
std::vector<u8> writePositionRecords(const PlayerPositions& positions);

}  // namespace dynamic_drawing
