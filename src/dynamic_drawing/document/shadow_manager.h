#pragma once
// The sun and shadow settings of a drawing and its shadow map: a 4096 × 4096 depth framebuffer
// that exists while at least one scene renders the document (created on the first render
// acquisition, freed on the last release).

#include <string_view>

#include "util/math/generic_vec.h"
#include "util/render/state_guard.h"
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

class DepthFramebuffer;
class DrawingDocument;
class Shaders;

inline constexpr std::string_view ShadowManagerLayout = "layouts/category/dynamic_drawing/settings/shadow_manager.xml";
// Degrees per radian of the sun angle's drag, and the elevation drag's factor.
inline constexpr float kSunAngleFactor = 57.295776f;
inline constexpr float kSunElevationFactor = 0.7853982f;

gui::LayoutContract shadowManagerLayoutContract();

class ShadowManager {
public:
    static constexpr u32 kShadowMapSize = 4096;

    explicit ShadowManager(DrawingDocument& document);
    ~ShadowManager();
    ShadowManager(const ShadowManager&) = delete;
    ShadowManager& operator=(const ShadowManager&) = delete;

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

    // The render users' bookkeeping: the shadow map is wanted between the first acquisition and
    // the last release. It is made on the program's renderer; without one (headless use) only
    // the wish is recorded. A second initGL replaces the map.
    void initGL();
    void releaseGL();
    bool hasShadowMap() const { return shadowMapWanted_; }
    // Null while no map exists.
    DepthFramebuffer* depthFramebuffer() const { return depthFramebuffer_.get(); }

    // Binds the map, clears it and writes the sun's light matrix and direction into the drawing
    // shaders' vertex block (uploaded now) and the intensity into the fragment block (uploaded
    // by the caller). `centre` and `extent` are the ground (x, z) area to cover. Only while the
    // map exists; the guard restores the viewport.
    [[nodiscard]] StateGuard beginShadowPass(Shaders& shaders, Vec2f centre, Vec2f extent);
    void endShadowPass(StateGuard&) {}
    // Nothing without a map.
    void bindShadowMap(u32 unit);

    DrawingDocument& document() const { return *document_; }

private:
    DrawingDocument* document_;
    Observable<float> sunAngle_{0.5f, {}};
    Observable<float> sunElevation_{1.5707964f, {}};
    Observable<float> shadowIntensity_{0.5f, {}};
    bool shadowMapWanted_ = false;
    uniqptr<DepthFramebuffer> depthFramebuffer_;
};

}  // namespace dynamic_drawing
