#include "app/panel_sizes.h"

#include <algorithm>

#include "util/json/object.h"

namespace app {

namespace {

constexpr const char* kLeftRight = "split_left_right";
constexpr const char* kTopBottom = "split_top_bottom";

Optional<float> readPercent(const ojson::Object& object, const char* key) {
    const ojson::Object* member = object.tryGetObject(key);
    float value = 0;
    if (!member || !member->readNumber("percent", value)) return {};
    return std::clamp(value, 0.05f, 0.95f);
}

}  // namespace

PanelSizes PanelSizes::fromJSON(const ojson::Object& object) {
    PanelSizes sizes;
    sizes.leftRight = readPercent(object, kLeftRight);
    sizes.topBottom = readPercent(object, kTopBottom);
    return sizes;
}

void PanelSizes::toJSON(ojson::Object& object) const {
    if (leftRight) object.putObject(kLeftRight).setFloat("percent", *leftRight);
    if (topBottom) object.putObject(kTopBottom).setFloat("percent", *topBottom);
}

}  // namespace app
