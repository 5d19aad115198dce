#include "categories/tagging/autocut_rules.h"

#include "workspace/media/cut_marker_color.h"

namespace categories::tagging {

int autocutStartFrame(float finishedAt, float fps) { return static_cast<int>(finishedAt * fps); }

Vec3f autocutColor(float motion) {
    constexpr Vec3f CalmShot{0.5f, 1.0f, 0.5f};
    const Optional<Vec3f> color = cutMarkerColor(motion);
    return color ? *color : CalmShot;
}

AutocutReport AutocutRun::report(tagging_data::AutocutData& data, int frame, float motion) {
    constexpr float MinSpacing = 0.5f;
    const float time = static_cast<float>(frame) / fps_;
    if (lastAccepted_ + MinSpacing > time) return AutocutReport::ignored;
    lastAccepted_ = time;
    if (data.cells.contains(time)) return AutocutReport::duplicate;
    data.finishedAt = time;
    data.cells.emplace(time, autocutColor(motion));
    return AutocutReport::added;
}

}  // namespace categories::tagging
