#include "workspace/stand_ins/camera_solve_data.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "util/json/json.h"
#include "util/json/msgpack.h"

namespace dynamic_drawing {

namespace {

constexpr u32 kSolveDataVersion = 1;

void putU32(std::vector<u8>& out, u32 value) {
    const u8* bytes = reinterpret_cast<const u8*>(&value);
    out.insert(out.end(), bytes, bytes + 4);
}

void putFloat(std::vector<u8>& out, float value) {
    u32 bits;
    std::memcpy(&bits, &value, 4);
    putU32(out, bits);
}

// Bounds-checked reader over the stored bytes.
struct SolveReader {
    const u8* data;
    std::size_t size;
    std::size_t pos = 0;

    bool u32At(u32& value) {
        if (size - pos < 4) return false;
        std::memcpy(&value, data + pos, 4);
        pos += 4;
        return true;
    }
    bool floatAt(float& value) {
        u32 bits;
        if (!u32At(bits)) return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    // A count of records of `recordSize` bytes that the rest of the input can really hold.
    bool countAt(u32& count, std::size_t recordSize) { return u32At(count) && count <= (size - pos) / recordSize; }
};

bool readControlPoints(const ojson::Object& root, std::map<i32, std::vector<Vec2f>>& out) {
    const ojson::Array* entries = root.tryGetArray("control_points");
    if (!entries) return false;
    for (const ojson::ValuePtr& element : entries->payload()) {
        const ojson::Object* entry = element ? element->asObject() : nullptr;
        i32 frame = 0;
        if (!entry || !entry->readNumber("frame", frame)) return false;
        const ojson::Array* points = entry->tryGetArray("data");
        if (!points) return false;
        std::vector<Vec2f>& list = out[frame];
        for (const ojson::ValuePtr& p : points->payload()) {
            const ojson::Array* pair = p ? p->asArray() : nullptr;
            if (!pair || pair->payload().size() != 2) return false;
            const ojson::Number* x = pair->payload()[0] ? pair->payload()[0]->asNumber() : nullptr;
            const ojson::Number* y = pair->payload()[1] ? pair->payload()[1]->asNumber() : nullptr;
            if (!x || !y) return false;
            list.emplace_back(static_cast<float>(x->toDouble()), static_cast<float>(y->toDouble()));
        }
    }
    return true;
}

}  // namespace

void CameraSolveData::reset() {
    controlPoints.clear();
    trackingShifts.clear();
    isCameraSolved.clear();
}

bool CameraSolveData::allFramesSolved() const {
    return !isCameraSolved.empty() && std::none_of(isCameraSolved.begin(), isCameraSolved.end(), [](u32 f) { return f == 0; });
}

void CameraSolveData::serialize(std::vector<u8>& out) const {
    putU32(out, kSolveDataVersion);
    ojson::Object root;
    ojson::Array& entries = root.putArray("control_points");
    for (const auto& [frame, points] : controlPoints) {
        ojson::Object& entry = entries.addObject();
        entry.setInt32("frame", frame);
        ojson::Array& data = entry.putArray("data");
        for (const Vec2f& p : points) {
            ojson::Array& pair = data.addArray();
            pair.addNumber().setFloat(p.x);
            pair.addNumber().setFloat(p.y);
        }
    }
    std::vector<u8> packed;
    root.writeMsgpack(packed);
    putU32(out, static_cast<u32>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    putU32(out, static_cast<u32>(trackingShifts.size()));
    for (const Vec2f& s : trackingShifts) {
        putFloat(out, s.x);
        putFloat(out, s.y);
    }
    putU32(out, static_cast<u32>(isCameraSolved.size()));
    for (u32 flag : isCameraSolved) putU32(out, flag);
}

bool CameraSolveData::deserialize(const u8* data, std::size_t size) {
    if (size < 4) return false;
    SolveReader in{data, size};
    u32 version = 0;
    in.u32At(version);
    if (version != kSolveDataVersion) return false;
    reset();
    u32 packedSize = 0;
    if (!in.countAt(packedSize, 1)) return false;
    try {
        ojson::ValuePtr root = ojson::fromMsgpack(data + in.pos, packedSize);
        if (!root || !root->asObject() || !readControlPoints(*root->asObject(), controlPoints)) {
            reset();
            return false;
        }
    } catch (const std::exception&) {
        reset();
        return false;
    }
    in.pos += packedSize;
    u32 count = 0;
    bool ok = in.countAt(count, 8);
    for (u32 i = 0; ok && i < count; ++i) {
        Vec2f shift;
        ok = in.floatAt(shift.x) && in.floatAt(shift.y);
        trackingShifts.push_back(shift);
    }
    ok = ok && in.countAt(count, 4);
    for (u32 i = 0; ok && i < count; ++i) {
        u32 flag = 0;
        ok = in.u32At(flag);
        isCameraSolved.push_back(flag);
    }
    if (!ok) reset();
    return ok;
}

}  // namespace dynamic_drawing
