#pragma once
// Stand-in for the camera mapping data of a drawing until camera calibration lands: the three
// members the drawing uses and the stored binary form. The form is a 32-bit version (1), then
// three length-prefixed blocks: the MessagePack of {"control_points": [{"frame", "data"}]} with
// each point an [x, y] pair, the tracking shifts as float pairs, the solved flags as 32-bit values.

#include <cstddef>
#include <map>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace dynamic_drawing {

class CameraSolveData {
public:
    std::map<i32, std::vector<Vec2f>> controlPoints;
    std::vector<Vec2f> trackingShifts;
    std::vector<u32> isCameraSolved;

    void reset();
    bool empty() const { return controlPoints.empty() && trackingShifts.empty() && isCameraSolved.empty(); }
    bool allFramesSolved() const;

    void serialize(std::vector<u8>& out) const;
    // False for fewer than 4 bytes, another version, or a damaged or truncated body (the data is
    // then reset).
    bool deserialize(const u8* data, std::size_t size);

    friend bool operator==(const CameraSolveData&, const CameraSolveData&) = default;
};

}  // namespace dynamic_drawing
