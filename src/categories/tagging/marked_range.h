#pragma once
// The stretch of the tagging's time line that the user marked (a range picked for an event): the
// bottom bar paints it over the tag rows while it is shown.

namespace categories::tagging {

struct MarkedRange {
    bool shown = false;
    // Seconds of the tagging's time line.
    float start = 0.0f;
    float end = 0.0f;
};

}  // namespace categories::tagging
