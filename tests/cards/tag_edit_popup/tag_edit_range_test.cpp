// The tag edit popup's range slider: the span 5 s around the instance, never before 0 nor past
// the clip's end, and the mapping between its values and seconds both ways.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cards/tag_edit_popup/tag_edit_range.h"

namespace {

using tag_edit::RangeSpan;

TEST(TagEditRange, SpanAroundTheInstance) {
    struct Case {
        float start, end, clip;
        float min, max;
    };
    for (const Case& c : std::vector<Case>{
             {10.0f, 12.5f, 0.0f, 5.0f, 17.5f},    // no clip length known
             {3.0f, 4.0f, 60.0f, 0.0f, 9.0f},      // never before 0
             {2.0f, 4.0f, 10.0f, 0.0f, 9.0f},      // within the clip
             {2.0f, 8.0f, 10.0f, 0.0f, 10.0f},     // capped at the clip's end
             {20.0f, 22.0f, 10.0f, 15.0f, 22.0f},  // an instance past the end keeps its own range
         }) {
        const RangeSpan span = tag_edit::spanAround(c.start, c.end, c.clip);
        EXPECT_FLOAT_EQ(span.min, c.min) << c.start << " " << c.end << " " << c.clip;
        EXPECT_FLOAT_EQ(span.max, c.max) << c.start << " " << c.end << " " << c.clip;
    }
}

TEST(TagEditRange, ValuesAndSeconds) {
    const RangeSpan span{5.0f, 17.5f};
    EXPECT_FLOAT_EQ(tag_edit::valueOfTime(span, 10.0f), 0.4f);
    EXPECT_FLOAT_EQ(tag_edit::valueOfTime(span, 12.5f), 0.6f);
    EXPECT_FLOAT_EQ(tag_edit::timeOfValue(span, 0.2f), 7.5f);
    // Out of range and not-a-number values stay inside the span.
    EXPECT_FLOAT_EQ(tag_edit::timeOfValue(span, 1.5f), 17.5f);
    EXPECT_FLOAT_EQ(tag_edit::timeOfValue(span, -1.0f), 5.0f);
    EXPECT_FLOAT_EQ(tag_edit::timeOfValue(span, std::nanf("")), 5.0f);
    EXPECT_FLOAT_EQ(tag_edit::valueOfTime(span, 40.0f), 1.0f);
    // An empty span maps everything to its start.
    EXPECT_FLOAT_EQ(tag_edit::timeOfValue(RangeSpan{3.0f, 3.0f}, 0.7f), 3.0f);
    EXPECT_FLOAT_EQ(tag_edit::valueOfTime(RangeSpan{3.0f, 3.0f}, 9.0f), 0.0f);
}

}  // namespace
