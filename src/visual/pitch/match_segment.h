#pragma once
// Match segments: the pitch markings as straight segments in normalised pitch coordinates, with
// their JSON form [x0, y0, x1, y1] and lists of them.

#include <vector>

namespace ojson {
class Array;
class Value;
}  // namespace ojson

namespace visual {

struct MatchSegmentJSON {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    friend bool operator==(const MatchSegmentJSON&, const MatchSegmentJSON&) = default;
};

// Reads [x0, y0, x1, y1] (further elements ignored). Raises "Invalid element type" when the
// value is not an array or an element is not a number, "Array index of of range" when an
// element is missing.
MatchSegmentJSON readMatchSegment(const ojson::Value& value);
// Every element read as a segment; any bad element raises and nothing is returned.
std::vector<MatchSegmentJSON> readMatchSegments(const ojson::Value& value);
// Appends one four-number array per segment, in order.
void writeMatchSegments(ojson::Array& array, const std::vector<MatchSegmentJSON>& segments);

}  // namespace visual
