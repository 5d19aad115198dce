#pragma once
// The splash visual: ripples spreading on the ground around a point over the owner's time range,
// their number following from a frequency (ripples per second) and the range's length. Settings
// with their JSON form, and the draw record with its draw.

#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"
#include "visual/color_text.h"

class WatcherMaster;

namespace dynamic_drawing {
class Shaders;
}
namespace gui {
class Widget;
}
namespace ojson {
class Object;
}

namespace visual {

class SplashSettings {
public:
    void toJson(ojson::Object& json) const;
    // Keys that are missing, mistyped or unparsable leave their field; always true.
    bool fromJson(const ojson::Object& json);
    // Loads "layouts/visual/splash.xml" into the panel (held by a shared pointer) and binds the
    // frequency, size and colour under the watcher; a user change stores, then calls back.
    static void buildSettingsPanel(SplashSettings& settings, WatcherMaster& watcher, gui::Widget& panel,
                                   Func<void()> changeCallback);

    Observable<float> frequency{2.0f, {}};
    Observable<float> rippleSize{3.0f, {}};
    ObservableColor rippleColor{{1, 1, 1}, {}};
};

// duration / (1 / frequency) in single precision, truncated, at most 1000; 0 for frequency 0.
u32 splashRippleCount(float frequency, float duration);

// Ripple i of n at the progress p through the range: its phase (0..1 while shown; outside it
// is not drawn).
float splashRipplePhase(u32 i, u32 n, float progress);

struct SplashDrawContext {
    dynamic_drawing::Shaders& shaders;
    Vec3f position{};
    float time = 0;
    float startTime = 0;
    float endTime = 0;
    float scale = 1;
};

class SplashRenderer {
public:
    static SplashRenderer fromSettings(const SplashSettings& settings, float duration);
    // Depth test off and additive blending for the draw; both restored.
    void draw(const SplashDrawContext& context) const;

    Vec3f color{1, 1, 1};
    u32 rippleCount = 0;
    float rippleSize = 3;
};

}  // namespace visual
