#pragma once
// What the tagging editor's drawing entries share: the shortest range worth a drawing and the
// name of the cut a range becomes ("[1:05 - 1:12] name").

#include <string>
#include <string_view>

namespace categories::tagging {

inline constexpr float MinDrawingRange = 0.5f;

std::string drawingCutName(float start, float end, std::string_view mediaName);

}  // namespace categories::tagging
