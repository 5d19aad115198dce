#pragma once
// The drawings of the 3D view's own aids: the free view's sky, ground grid, the video camera's
// footprint and the orientation gizmo, and the video camera's model. Each draws with the camera
// the frame handed to the asset manager and sets only its model matrix.

#include "util/math/generic_vec.h"
#include "util/mesh/obj_mesh.h"
#include "util/render/vertex_array.h"

class CameraPose;

namespace dynamic_drawing {

class Shaders;
struct RenderParams;
struct RenderContext;

class ViewAidsRenderer {
public:
    ViewAidsRenderer();

    void drawSky(RenderContext& context, const CameraPose& camera);
    void drawGrid(RenderContext& context);
    // Nothing unless a free view looks through another camera than the video's.
    void drawCameraFootprint(RenderContext& context);
    // Outside the free view: the sun's shadows on the bare ground, 400 m square about the origin,
    // where the keying mask lets ground drawings show.
    void drawGround(RenderContext& context);
    void drawCameraModel(RenderContext& context, const CameraPose& camera);
    // Into params.gizmoFramebuffer, then onto the frame at its lower left corner.
    void drawGizmo(RenderContext& context);
    // One world line; depth and blending are the caller's.
    void drawLine(RenderContext& context, Vec3f from, Vec3f to, Vec4f color);

private:
    VertexArray gridArray_;
    VertexBuffer gridBuffer_;
    bool gridBuilt_ = false;
    VertexArray footprintArray_;
    VertexBuffer footprintBuffer_;
    VertexArray lineArray_;
    VertexBuffer lineBuffer_;
    TexturedMesh sky_;
    TexturedMesh camera_;
    TexturedMesh gizmo_;
};

}  // namespace dynamic_drawing
