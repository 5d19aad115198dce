#include "visual/pitch/match_segment.h"

#include "util/json/json.h"
#include "visual/pitch/json_members.h"

namespace visual {

MatchSegmentJSON readMatchSegment(const ojson::Value& value) {
    const ojson::Array* array = value.asArray();
    if (!array) throwInvalidElementType(value, "oju2::Ref<visual::MatchSegmentJSON>");
    return {array->floatAt(0), array->floatAt(1), array->floatAt(2), array->floatAt(3)};
}

std::vector<MatchSegmentJSON> readMatchSegments(const ojson::Value& value) {
    const ojson::Array* array = value.asArray();
    if (!array) throwInvalidElementType(value, "oju2::Ref<std::vector<visual::MatchSegmentJSON> >");
    std::vector<MatchSegmentJSON> segments;
    segments.reserve(array->payload().size());
    for (const ojson::ValuePtr& element : array->payload()) {
        if (!element) throwInvalidElementType(ojson::Null(), "oju2::Ref<visual::MatchSegmentJSON>");
        segments.push_back(readMatchSegment(*element));
    }
    return segments;
}

void writeMatchSegments(ojson::Array& array, const std::vector<MatchSegmentJSON>& segments) {
    for (const MatchSegmentJSON& segment : segments) {
        ojson::Array& four = array.addArray();
        for (float v : {segment.x0, segment.y0, segment.x1, segment.y1}) four.addNumber().setFloat(v);
    }
}

}  // namespace visual
