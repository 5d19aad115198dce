#pragma once
// The sun and shadow settings of a drawing. The shadow map itself belongs to the renderer, which
// creates it on the document's first render acquisition and frees it on the last release.

#include <string_view>

#include "util/signal.h"
#include "util/types.h"

class WatcherMaster;

namespace gui {
class Widget;
struct LayoutContract;
}  // namespace gui

namespace ojson {
class Object;
}

namespace dynamic_drawing {

class DrawingDocument;

inline constexpr std::string_view ShadowManagerLayout = "layouts/category/dynamic_drawing/settings/shadow_manager.xml";
// Degrees per radian of the sun angle's drag, and the elevation drag's factor.
inline constexpr float kSunAngleFactor = 57.295776f;
inline constexpr float kSunElevationFactor = 0.7853982f;

gui::LayoutContract shadowManagerLayoutContract();

class ShadowManager {
public:
    explicit ShadowManager(DrawingDocument& document) : document_(&document) {}

    Observable<float>& sunAngle() { return sunAngle_; }          // radians
    Observable<float>& sunElevation() { return sunElevation_; }  // radians
    Observable<float>& shadowIntensity() { return shadowIntensity_; }

    // "shadow_intensity", "sun_elevation" and "sun_angle" as numbers.
    void toJson(ojson::Object& out) const;
    // Each key present as a number replaces its value.
    void fromJson(const ojson::Object& in);

    // Loads the sun's settings panel into `parent` (its drags show the angle in degrees and the
    // elevation in quarter turns) and binds it to `owner`; every change stores the value and then
    // calls `markChanged`, which redraws the drawing. Raises std::bad_weak_ptr for an expired
    // parent and the layout's fetch error for a missing drag.
    void buildSettingsPanel(WatcherMaster& owner, Weak<gui::Widget> parent, Func<void()> markChanged);

    // The render users' bookkeeping: the shadow map exists between the first acquisition and the
    // last release.
    void acquire() { shadowMapWanted_ = true; }
    void release() { shadowMapWanted_ = false; }
    bool hasShadowMap() const { return shadowMapWanted_; }

    DrawingDocument& document() const { return *document_; }

private:
    DrawingDocument* document_;
    Observable<float> sunAngle_{0.5f, {}};
    Observable<float> sunElevation_{1.5707964f, {}};
    Observable<float> shadowIntensity_{0.5f, {}};
    bool shadowMapWanted_ = false;
};

}  // namespace dynamic_drawing
