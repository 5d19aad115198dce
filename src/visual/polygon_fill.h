#pragma once
// The polygon fill visual: a polygon on the ground drawn as a patterned, tinted fill and a border
// stroke with its own outline. The parameter block lives in its owner (the drawing polygon, the
// layout's polygon and rectangle) with its JSON form; the mesh holds the triangulated fill on the
// ground plane and the border's stroke style and path mesh.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "gui/blending_mode.h"
#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/vertex_array.h"
#include "util/signal.h"
#include "util/types.h"
#include "visual/fill_types.h"
#include "visual/path_mesh.h"
#include "visual/stroke_style.h"

class ShaderProgram;

namespace ojson {
class Object;
}

namespace visual {

// Below this border width no border is drawn.
inline constexpr float MinimumBorderWidth = 0.01f;

struct PolygonFillBuildOptions {
    // Scales the border's width; the layout owners pass 1.
    float sizeFactor = 1.0f;
    bool computeArea = false;
};

// One vertex buffer of positions (attribute 0) in its vertex array. The buffer is deleted before
// the array, each only when it was made.
struct SingleBufferMesh {
    VertexArray vertexArray;
    VertexBuffer positions;
};

class PolygonFillMesh;

struct PolygonFillParams {
    PolygonFillParams();

    // Sets the border's stroke: no arrowhead, the border type, straight, width × size factor.
    void applyBorderStyle(PolygonFillMesh& mesh, const PolygonFillBuildOptions& options) const;
    // Nothing below MinimumBorderWidth; otherwise the border band on the ground, with its outline.
    void drawBorders(const ShaderProgram* program, const i32* colorUniform, const Mat4& modelMatrix,
                     PolygonFillMesh& mesh, float alpha) const;
    void toJson(ojson::Object& object) const;
    // Key by key: missing keys, texts that do not parse and unlisted names leave their field.
    void fromJson(const ojson::Object& object);

    // The owner's outline in ground coordinates, set before PolygonFillMesh::build.
    const Vec2f* points = nullptr;
    std::size_t pointCount = 0;
    PolygonFillType fillType = PolygonFillType::striped;
    Observable<TrailStyle> bordersType;
    BlendingMode blendingMode = BlendingMode::Normal;
    Observable<Vec3f> fillColor;
    // The fill's alpha; 0 or less hides the fill.
    Observable<float> fillOpacity;
    // How often the pattern repeats, handed to the fill program.
    Observable<float> fillFrequency;
    Observable<Vec3f> bordersColor;
    Observable<Vec3f> bordersBorderColor;
    // Half the thickness of the border band in world units.
    Observable<float> bordersWidth;
    // The border outline's widening relative to the band.
    Observable<float> bordersBorderWidth;
};

// Each group of three points is one triangle of the polygon's single outer ring; empty when the
// triangulation refuses the points.
std::vector<std::array<Vec2f, 3>> triangulatePolygon(const Vec2f* points, std::size_t count);

class PolygonFillMesh {
public:
    PolygonFillMesh();
    PolygonFillMesh(const PolygonFillMesh&) = delete;
    PolygonFillMesh& operator=(const PolygonFillMesh&) = delete;

    // Triangulates the points onto the ground plane (y = 0, the points' second coordinate along
    // world z), hands the closed outline to the border and, when asked, computes the area. No
    // points, or points the triangulation refuses (too many, not finite), keep the previous
    // contents.
    void build(std::span<const Vec2f> points, const PolygonFillBuildOptions& options);
    // The fill triangles, when the opacity is above 0; the caller has set program, uniforms,
    // texture and blending.
    void drawFill(const PolygonFillParams& params);

    u32 fillVertexCount() const { return fill.positions.vertexCount(); }

    SingleBufferMesh fill;
    StrokeStyle border;
    PathMesh borderMesh;
    float area = 0.0f;

private:
    bool refusalLogged_ = false;
};

}  // namespace visual
