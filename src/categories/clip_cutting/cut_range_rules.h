#pragma once
// The arithmetic of the clip cutting category that needs no screen: the first range of a
// selection, the texts of a range (list row, clip name, duration line) and the reduction of a
// tagging copy to one range.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace db {
class TaggingData;
}

namespace category {

// One marked range, in seconds of the played video. Each is allocated on its own: its address is
// the owner key of its timeline bar.
struct CutRange {
    float start = 0.0f;
    float end = 0.0f;
};

struct RangeSeconds {
    float start = 0.0f;
    float end = 0.0f;

    friend bool operator==(const RangeSeconds&, const RangeSeconds&) = default;
};

// The first range of a selection in the source video's time: the opening parameters (both or
// neither count) on a file, moved by the cut's begin on a cut, else the cut's own span; none for
// a file without parameters (the whole clip then).
Optional<RangeSeconds> initialRangeOf(Optional<float> start, Optional<float> end, bool isCut, float cutBegin,
                                      float cutEnd);

// "M:SS - M:SS" without hundredths, negative times shown as 0.
std::string rangeListText(float start, float end);
// "[M:SS - M:SS] name": the name of a new clip before it is made unique.
std::string rangeClipName(float start, float end, std::string_view name);

// The translated words of the duration line.
struct RangeInfoWords {
    Func<std::string(std::string_view key)> translate;
    Func<std::string(std::string_view key, u32 count)> translatePlural;
};
// "<current>: <m> <minutes> <ss> <seconds> (<from> <m>:<ss> <to> <m>:<ss>)" of whole seconds
// truncated toward zero, at most 255 bytes.
std::string rangeInfoText(float start, float end, RangeInfoWords& words);

// Reduces a copy of the chosen media's tagging to the range [rangeStart, rangeEnd] of the source
// video: every event, first moved by `mediaOffset` (the chosen cut's begin, 0 for a file), is
// removed when it lies wholly outside the range (touching counts as inside), else moved so that
// the range's start becomes 0; nothing is clipped. Returns the number of events removed.
std::size_t reduceTaggingToRange(db::TaggingData& copy, float rangeStart, float rangeEnd, float mediaOffset);

}  // namespace category
