#pragma once
// How an editor divides the main window: the fractions of "split_left_right" and
// "split_top_bottom", each present or absent. Stored as
// {"split_left_right":{"percent":0.4},"split_top_bottom":{"percent":0.6}}.

#include "util/optional.h"

namespace ojson {
class Object;
}

namespace app {

struct PanelSizes {
    Optional<float> leftRight;
    Optional<float> topBottom;

    // Each present "percent", clamped to 0.05..0.95; a member that is missing or holds no number
    // stays absent.
    static PanelSizes fromJSON(const ojson::Object& object);
    void toJSON(ojson::Object& object) const;
};

}  // namespace app
