#pragma once
// Drawing one ring marker: a snapshot of its settings (or a record filled by a caller) drawn at a
// scene position with the ground glow, the two-layer inner glow and the two model passes. The
// model passes place every primitive of the shape's model through RingModelPlacement.

#include <array>
#include <optional>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "visual/model.h"
#include "visual/ring_shape.h"

class CameraPose;
class ShaderProgram;

namespace dynamic_drawing {
class Shaders;
}

namespace visual {

class AssetManager;
class RingSettings;

struct RingDrawContext {
    AssetManager& assets;
    dynamic_drawing::Shaders& shaders;
    // Animation time in seconds, the spin angle in radians (0: no spin).
    float spinTime = 0;
    const CameraPose& camera;
    Vec3f position{};
    // 0 invisible and unscaled .. 1 fully shown.
    float appearance = 1;
};

// One model pass of one marker: the placement of every primitive of the shape's model, from the
// marker's position and the camera of the draw. It lives only while the pass's model draw runs.
struct RingModelPlacement {
    Vec3f position;
    const CameraPose& camera;
    float horizontalScale = 1;
    float verticalScale = 1;
    bool faceCamera = false;
    float rotation = 0;
    float rotationFactor = 1;
    ShaderProgram* program = nullptr;

    // translate(position) x scale(h, v, h) x the turn: towards the camera (-pi/2 - atan2 of the
    // ground offset from the camera) or by rotation x factor (no step for exactly 0).
    Mat4 matrix() const;
    // Rewrites the context's transform and sends it to the program's "M".
    void operator()(Model::DrawContext& context) const;
};

class RingRenderer {
public:
    static RingRenderer fromSettings(const RingSettings& settings);

    // The depth test and blending are restored on return.
    void draw(const RingDrawContext& context) const;

    // A model pass as drawn: colour, alpha and the two scales; outer (secondary colour) first,
    // inner (primary colour) second.
    struct ModelPass {
        bool drawn = false;
        Vec3f color{};
        float alpha = 0;
        float horizontalScale = 0;
        float verticalScale = 0;
    };
    std::array<ModelPass, 2> modelPasses(float appearance) const;
    // Side of the ground glow quad: (5 - 4a) x d x 4.
    float groundGlowSide(float appearance) const { return (5 - 4 * appearance) * diameter * 4; }

    RingShape shape = RingShape::circle;
    Vec3f primaryColor{1, 0.5f, 0};
    Vec3f secondaryColor{1, 1, 1};
    bool primaryEnabled = true;
    bool secondaryEnabled = true;
    bool innerGlow = true;
    float diameter = 1.5f;
    float height = 0.08f;
    float opacity = 1;
    std::optional<Vec3f> fillColor;
};

}  // namespace visual
