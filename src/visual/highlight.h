#pragma once
// The highlight visual: a textured disc on the ground and above it a translucent cone (a truncated
// one when cut off), marking a point, usually under a player. The parameter block lives in its
// owner (the drawing object or the layout object), evaluated at the current frame into a state
// that draws through the owner's cone mesh. The mesh is built again only when the cone's height,
// cutoff or diameter changed.

#include <string>
#include <vector>

#include "gui/animation/animated_value.h"
#include "gui/blending_mode.h"
#include "util/math/generic_vec.h"
#include "util/render/vertex_array.h"
#include "util/signal.h"
#include "util/types.h"
#include "visual/fill_types.h"

namespace ojson {
class Object;
}
namespace gui {
class AnimationContext;
}
namespace dynamic_drawing {
class Shaders;
}

namespace visual {

class AssetManager;

inline constexpr int HighlightSegments = 32;
inline constexpr int HighlightVertexCount = HighlightSegments * 6;
// The cut height up to which the near half of the wall carries the segment flag.
inline constexpr float HighlightLowConeHeight = 2.0f;

// The cone's vertices, six a segment: positions, segment flags and heights above the ground.
struct HighlightConeVertices {
    std::vector<Vec3f> positions;
    std::vector<i32> segments;
    std::vector<float> heights;
};
// The ring of radius `diameter` on the ground, closing at `height`, cut at height × cutoff.
HighlightConeVertices highlightConeVertices(float height, float cutoff, float diameter);

// The owner's cone mesh, kept in its render cache.
struct HighlightMesh {
    VertexArray vertexArray;
    VertexBuffer positions;  // attribute 0, three floats
    VertexBuffer segments;   // attribute 1, one integer
    VertexBuffer heights;    // attribute 2, one float
    float coneHeight = 0.0f;
    float cutoff = 0.0f;
    float circleDiameter = 0.0f;
    bool rebuild = true;
    // How often the buffers were filled.
    u32 uploads = 0;

    // Draws the cone's triangles with the caller's program and matrix (selection and hover).
    void draw();
};

struct HighlightDrawContext {
    AssetManager& assets;
    dynamic_drawing::Shaders& shaders;
    Vec3f position;
    Vec3f cameraPosition;
    // The owner's fade-in and fade-out factor, 1 when not animating.
    float fade = 1.0f;
    float size = 1.0f;
    bool drawCone = true;
};

struct HighlightState {
    float circleDiameter = 2.0f;
    float cutoff = 1.0f;
    float opacity = 0.5f;
    float coneHeight = 40.0f;
    Vec3f color{1, 1, 1};
    BlendingMode blendingMode = BlendingMode::Addition;
    HighlightBottomType bottomType = HighlightBottomType::standard;

    // Rebuilds the cone when its height, cutoff or diameter differ from the last build.
    void updateMesh(HighlightMesh& mesh) const;
    // The disc and, when asked, the cone.
    void draw(HighlightMesh& mesh, const HighlightDrawContext& context) const;
};

// One animated value with its name, as the owners hand them to the curve editor.
struct AnimatedValueEntry {
    gui::AnimatedValue* value;
    std::string name;
    i32 flags = 0;
};

class HighlightParams {
public:
    HighlightParams(gui::AnimationContext& context, const i32* frameOffset);
    HighlightParams(const HighlightParams&) = delete;
    HighlightParams& operator=(const HighlightParams&) = delete;

    HighlightState evaluate() const;
    void animatedValues(std::vector<AnimatedValueEntry>& list);
    void clearKeyframes();
    // The keys go into the owner's own object.
    void toJson(ojson::Object& object) const;
    // Key by key: a missing key, a text that does not parse or an unlisted name leaves the field.
    void fromJson(const ojson::Object& object);

    BlendingMode blendingMode = BlendingMode::Addition;
    HighlightBottomType bottomType = HighlightBottomType::standard;
    // Declared so that they are destroyed after the colour, in the order cone height, opacity,
    // cutoff, circle diameter.
    gui::AnimatedValue circleDiameter;
    gui::AnimatedValue cutoff;
    gui::AnimatedValue opacity;
    gui::AnimatedValue coneHeight;
    Observable<Vec3f> color;
};

}  // namespace visual
