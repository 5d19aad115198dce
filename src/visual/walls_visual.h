#pragma once
// The walls visual: a translucent animated wall raised along a path on the ground, one upright
// rectangle per segment, growing along the path with a progress value, with an optional glow of
// three light sprites at the growing front. Settings with their JSON form ("walls"), the eight
// styles and the draw.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/signal.h"
#include "visual/color_text.h"

class WatcherMaster;

namespace dynamic_drawing {
class Shaders;
}
namespace gui {
class GroupBox;
}
namespace ojson {
class Object;
}

namespace visual {

class AssetManager;
class SpriteDrawer;

enum class WallStyle : i32 { plain = 0, fire, stripes, dots, hollows, grid, checkerboard, electric };
inline constexpr int WallStyleCount = 8;

std::string_view wallStyleName(WallStyle style);
std::optional<WallStyle> wallStyleFromName(std::string_view name);

class WallsSettings {
public:
    // Adds the "walls" object when enabled.
    void toJson(ojson::Object& json) const;
    // Reads the "walls" object into a copy and applies it only when the read succeeds, so that a
    // failing read changes nothing (enabled included). False without a "walls" object, without a
    // numeric "height", or without a "color" text of three numbers.
    bool fromJson(const ojson::Object& json);
    // The group box's header switch bound to enabled, and the walls' layout loaded into the box
    // with its height, colour, style and opacity bound under the watcher; each user change
    // stores, then calls back.
    static void buildSettingsPanel(WallsSettings& settings, WatcherMaster& watcher, gui::GroupBox& box,
                                   Func<void()> changeCallback);

    Observable<bool> enabled{false, {}};
    Observable<float> height{1.5f, {}};
    ObservableColor color{{1, 1, 1}, {}};
    Observable<float> opacity{0.3f, {}};
    WallStyle style = WallStyle::fire;
};

struct WallsDrawParams {
    dynamic_drawing::Shaders& shaders;
    AssetManager& assets;
    const WallsSettings& settings;
    std::span<const Vec2f> points;
    float time = 0;
    bool closed = false;
    float progress = 1;
    Vec2f offset{0, 0};
    // Camera-facing sprites for the glow at the growing front; none: no glow.
    SpriteDrawer* glow = nullptr;
};

// One segment as drawn: from a to b, grown to the share t (0 or less: not started).
struct WallSegment {
    Vec2f a;
    Vec2f b;
    float t = 0;
    float length = 0;
};

struct WallsLayout {
    std::vector<WallSegment> segments;
    // Where the wall is growing (the last segment with 0 < t < 1).
    std::optional<Vec2f> front;
};

// Open paths of n >= 2 points have n - 1 segments; a single point gives one of length 0.
WallsLayout wallsLayout(std::span<const Vec2f> points, bool closed, float progress);
// The glow's strength at the progress: min(3p, min(3(1 - p) - 0.5, 2)).
float wallsGlowStrength(float progress);
// The model matrix that stands the unit ground quad up into the segment's rectangle.
Mat4 wallSegmentMatrix(const WallSegment& segment, Vec2f offset, float height);

class WallsRenderer {
public:
    // Additive blending for the call (restored); the camera and depth state are the caller's.
    void draw(const WallsDrawParams& params) const;
};

}  // namespace visual
