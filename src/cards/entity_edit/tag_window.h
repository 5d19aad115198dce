#pragma once
// The time window of a tag as the tag card shows it: a range slider whose middle (0.5) is the
// tagged moment and whose half-width is 15 seconds, two buttons with the seconds, and seconds
// typed into a text popup.

#include <string>
#include <string_view>

#include "util/optional.h"

namespace entity_edit {

// Seconds that the full half-width of the slider stands for.
inline constexpr float SliderHalfSeconds = 15.0f;
// Typed seconds are cut to an hour.
inline constexpr float MaxTypedSeconds = 3600.0f;

struct SliderValues {
    float first = 0.5f;
    float second = 0.5f;
};

// The two slider values for a window (not clamped: the slider clamps them itself).
SliderValues sliderValuesOf(float timeBefore, float timeAfter);

// Whole half-seconds from a moved handle; a first value right of the middle gives a negative
// time before.
float secondsBeforeFromSlider(float first);
float secondsAfterFromSlider(float second);

// Typed seconds: one decimal, taken as positive, at most an hour; no value when the text is not
// a number.
Optional<float> typedWindowSeconds(std::string_view text);

// "%s: %.1fs" of the translated word and the seconds.
std::string windowLabel(std::string_view word, float seconds);

}  // namespace entity_edit
