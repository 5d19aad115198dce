#pragma once
// The texts of the player's "Go to time" entry: what it reads (m:ss, m:ss.cc, h:mm:ss and
// h:mm:ss.cc) and which frame a time read there lands on.

#include <string>
#include <string_view>

#include "util/optional.h"

// Seconds from a time text: minutes and seconds ("1:05", "90:00"), with a fraction of a second
// ("1:05.48", up to six digits), or hours, minutes and seconds ("1:02:05", "1:02:05.5"). Spaces
// around the text and its fields are allowed; seconds, and minutes after hours, stay under 60.
// Anything else, a sign included, is empty.
Optional<double> parseGoToTime(std::string_view text);

// The frame whose span [frame / fps, (frame + 1) / fps) holds `seconds`; 0 for a bad rate.
int frameHoldingTime(double seconds, double fps);

// The entry's opening text for a frame shown at `seconds`: m:ss.cc with the hundredths rounded up,
// so that applying the text unchanged lands on the same frame at up to 100 frames per second.
std::string goToTimeEntryText(double seconds);
