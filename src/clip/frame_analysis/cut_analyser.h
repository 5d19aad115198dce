#pragma once
// The per-frame comparison of the automatic cut detection: each frame's small grey picture is
// turned into an edge image, aligned with the previous one by the global shift and compared; a
// difference far above the recent average is a cut. The clip processor feeds it frame by frame.

#include "util/image/image.h"
#include "util/optional.h"
#include "util/types.h"

namespace clip {

struct CutFound {
    int frame = 0;
    float score = 0;
    // Mean of |dx| + |dy| over the shift estimates since the previous cut.
    float averageShift = 0;
};

class CutAnalyser {
public:
    // Frames whose difference score is compared with the mean of up to this many earlier scores.
    static constexpr std::size_t ScoreWindow = 30;
    // Scores needed before a cut can be told from the shot's own motion.
    static constexpr std::size_t EarlyScoreMinimum = 3;
    // A cut shows a global shift of more than this many pixels on at least one axis.
    static constexpr int MinCutShift = 3;

    CutAnalyser();
    ~CutAnalyser();
    CutAnalyser(const CutAnalyser&) = delete;
    CutAnalyser& operator=(const CutAnalyser&) = delete;

    // Compares the 8-bit grey picture of frame `position` with the last one analysed and
    // remembers it for the next. The cut when this frame is one.
    Optional<CutFound> analyse(const Image& gray, int position);

private:
    struct P;
    uniqptr<P> p_;
};

}  // namespace clip
