#pragma once
// visual::PathMesh: the GPU meshes of one stroke style (a fill set and, once a border is drawn, a
// border set, each with a flat 2D mesh and a flat and a solid 3D mesh on the ground) and a CPU copy
// of the stroke's body for hit testing. Every vertex carries the stroke parameter as attribute 1,
// which the 3D arc and the programs that declare it use. Not the toolkit's GUI Polyline: that one
// stays with the widgets.
//
// Each set remembers the style's change count its 2D and its 3D meshes were built from, and the
// hit geometry its own, so an unchanged stroke is never tessellated again. Main thread only; the
// GL objects are made on the first upload.

#include "util/math/generic_vec.h"
#include "util/render/vertex_array.h"
#include "util/types.h"

namespace visual {

class StrokeStyle;
struct StrokeGeometry;

// Never built: no style's change count reaches it.
inline constexpr u64 NeverBuilt = ~u64{0};

struct StrokeMesh {
    VertexArray vertexArray;
    VertexBuffer positions;   // attribute 0: two floats (2D) or three (3D) a vertex
    VertexBuffer parameters;  // attribute 1: the stroke parameter, one float a vertex
};

struct StrokeMeshSet {
    StrokeMesh solid3D;  // a slab standing on the ground plane
    StrokeMesh flat3D;   // a band lying on the ground plane
    StrokeMesh flat2D;
    u64 built2D = NeverBuilt;
    u64 built3D = NeverBuilt;
    float lastBorderWidth = -1.0f;
};

class PathMesh {
public:
    // The style is the caller's and outlives the mesh.
    explicit PathMesh(StrokeStyle& style);
    ~PathMesh();
    PathMesh(const PathMesh&) = delete;
    PathMesh& operator=(const PathMesh&) = delete;

    // 0 when the point (in the style's coordinates) lies on the stroke's body (the head left out),
    // otherwise the distance to the nearest vertex of the body's triangles; the largest finite
    // float when the body has none.
    float distanceTo(Vec2f point);

    StrokeStyle* style;
    // The change count the hit geometry was built from.
    u64 hitCount = NeverBuilt;
    uniqptr<StrokeMeshSet> fillMeshes;
    uniqptr<StrokeMeshSet> borderMeshes;
    uniqptr<StrokeGeometry> hitGeometry;
};

// Counts every upload of a stroke mesh (one a mode and set rebuilt), so that tests can see when
// geometry was built again.
u64 strokeMeshUploadCount();

}  // namespace visual
