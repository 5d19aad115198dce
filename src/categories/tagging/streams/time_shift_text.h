#pragma once
// The texts a camera angle's time shift is shown with: minutes and whole seconds, with a minus
// sign in front of a negative shift (the fraction of a second is dropped).

#include <string>

namespace categories::tagging {

// "1:05" for 65.9, "-1:05" for -65.9, "-0:00" for -0.5; "0:00" for a value that is not a number.
std::string timeShiftText(float seconds);
// The angle's label: empty for no shift, else "S: " and timeShiftText ("S: -1:15").
std::string timeShiftLabelText(float seconds);

}  // namespace categories::tagging
