#pragma once
// The sun and shadow settings of a drawing. The shadow map itself belongs to the renderer, which
// creates it on the document's first render acquisition and frees it on the last release.

#include "util/signal.h"

namespace ojson {
class Object;
}

namespace dynamic_drawing {

class DrawingDocument;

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
