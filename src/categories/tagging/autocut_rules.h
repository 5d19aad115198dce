#pragma once
// The rules by which the tagging editor turns the scene cuts its detection reports into cut
// cells of the tagging: where a run starts, which reports are far enough apart, and the colour
// that tells how much the camera moved in the shot a cut ends.

#include "util/math/generic_vec.h"
#include "workspace/tagging_document/tagging_types.h"

namespace categories::tagging {

// finished_at × fps, truncated: a run resumes at the last cut of the previous one.
int autocutStartFrame(float finishedAt, float fps);

// (0.8, 0.3, 0.4) above 4, (1.0, 0.5, 0.3) above 3, (1.0, 0.8, 0.3) above 2, else (0.5, 1.0, 0.5).
Vec3f autocutColor(float motion);

enum class AutocutReport : u32 { ignored = 0, duplicate = 1, added = 2 };

// The state of one run: reports closer than 0.5 s to the last accepted one are ignored (the first
// needs 0.5 s); an accepted report at an existing cell's time adds nothing but still counts.
class AutocutRun {
public:
    explicit AutocutRun(float fps) : fps_(fps) {}
    AutocutReport report(tagging_data::AutocutData& data, int frame, float motion);

private:
    float fps_;
    float lastAccepted_ = 0.0f;
};

}  // namespace categories::tagging
