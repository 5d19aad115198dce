#include "dynamic_drawing/scene/view_aids.h"

#include "dynamic_drawing/scene/render_params.h"

namespace dynamic_drawing {

Mat4 pitchQuadMatrix(Vec3f translation, float width, float height) {
    Mat4 model = Mat4::identity();
    Mat4::translate(model, translation);
    Mat4::scale(model, Vec3f{-width, 1.0f, -height});
    Mat4::translate(model, Vec3f{0.0f, 0.0f, -1.0f});
    return model;
}

std::vector<Vec3f> gridLineVertices() {
    std::vector<Vec3f> vertices;
    vertices.reserve(kGridLinesPerAxis * 4);
    for (int i = 0; i < kGridLinesPerAxis; ++i) {
        const float at = static_cast<float>(i) * kGridSpacing;
        vertices.push_back({0.0f, 0.0f, at});
        vertices.push_back({kGridSide, 0.0f, at});
    }
    for (int j = 0; j < kGridLinesPerAxis; ++j) {
        const float at = static_cast<float>(j) * kGridSpacing;
        vertices.push_back({at, 0.0f, 0.0f});
        vertices.push_back({at, 0.0f, kGridSide});
    }
    return vertices;
}

bool showsCameraFootprint(bool freeView, const CameraPose& camera, const CameraPose& videoCamera) {
    return freeView && &videoCamera != &camera;
}

bool showsCameraFootprint(const RenderParams& params) {
    return showsCameraFootprint(params.freeView, params.camera, params.videoCamera);
}

}  // namespace dynamic_drawing
