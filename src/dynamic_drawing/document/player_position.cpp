#include "dynamic_drawing/document/player_position.h"

#include <bit>
#include <cstring>

namespace dynamic_drawing {

namespace {

static_assert(std::endian::native == std::endian::little, "position records are stored little-endian");

template <class T>
T readAt(const u8* record, std::size_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof(T));
    return value;
}

template <class T>
void writeAt(u8* record, std::size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof(T));
}

}  // namespace

std::size_t positionRecordSize(u8 layout) {
    switch (layout) {
        case 3: return 36;
        case 2: return 28;
        default: return 24;
    }
}

void readPositionRecords(std::span<const u8> bytes, u8 layout, PlayerPositions& out) {
    const std::size_t size = positionRecordSize(layout);
    const std::size_t count = bytes.size() / size;
    for (std::size_t i = 0; i < count; ++i) {
        const u8* record = bytes.data() + i * size;
        PlayerPosition position;
        position.world = Vec3f(readAt<float>(record, 4), readAt<float>(record, 8), readAt<float>(record, 12));
        position.foot = Vec2f(readAt<float>(record, 16), readAt<float>(record, 20));
        if (layout == 3) {
            position.box = Vec2f(readAt<float>(record, 24), readAt<float>(record, 28));
            position.height = readAt<float>(record, 32);
        } else if (layout == 2) {
            position.height = readAt<float>(record, 24);
        }
        // Records come in ascending frame order: each lands at the end in constant time.
        out.insert_or_assign(out.end(), readAt<i32>(record, 0), position);
    }
}

std::vector<u8> writePositionRecords(const PlayerPositions& positions) {
    std::vector<u8> bytes(positions.size() * 36);
    u8* record = bytes.data();
    for (const auto& [frame, position] : positions) {
        writeAt(record, 0, frame);
        writeAt(record, 4, position.world.x);
        writeAt(record, 8, position.world.y);
        writeAt(record, 12, position.world.z);
        writeAt(record, 16, position.foot.x);
        writeAt(record, 20, position.foot.y);
        writeAt(record, 24, position.box.x);
        writeAt(record, 28, position.box.y);
        writeAt(record, 32, position.height);
        record += 36;
    }
    return bytes;
}

}  // namespace dynamic_drawing
