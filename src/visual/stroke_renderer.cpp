#include "visual/stroke_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "util/mesh/mesh_gen.h"
#include "util/render/gl_enums.h"
#include "util/render/shader_program.h"
#include "visual/path_mesh.h"
#include "visual/stroke_geometry.h"
#include "visual/stroke_style.h"

namespace visual {

namespace {

// The fill's lift above its border in 3D, in stroke widths.
constexpr float FillLiftFactor = 1.0f / 20.0f;
// The border pass runs only when the widening factor exceeds this.
constexpr float BorderThreshold = 1.0001f;
constexpr float InvisibleAlpha = 0.001f;

u64 uploadCount = 0;

void resetMesh(StrokeMesh& mesh) {
    std::destroy_at(&mesh);
    std::construct_at(&mesh);
}

void upload(StrokeMesh& mesh, std::span<const float> positions, u32 components, std::span<const float> parameters) {
    mesh.vertexArray.bind();
    mesh.vertexArray.enableAttributes(0, 1);
    mesh.positions.bind();
    mesh.positions.setData(static_cast<u32>(positions.size_bytes()), positions.data());
    mesh.positions.setAttribute(0, components, gl::Float);
    mesh.parameters.bind();
    mesh.parameters.setData(static_cast<u32>(parameters.size_bytes()), parameters.data());
    mesh.parameters.setAttribute(1, 1, gl::Float);
    VertexArray::unbind();
    ++uploadCount;
}

// The arc: every vertex rises by height × sin(π × its parameter).
float arcLift(float height, float parameter) {
    return height > 0 ? height * std::sin(std::numbers::pi_v<float> * parameter) : 0.0f;
}

void rebuild2D(StrokeMeshSet& set, const StrokeGeometry& geometry) {
    std::vector<float> positions;
    std::vector<float> parameters;
    positions.reserve(geometry.triangles.size() * 6);
    parameters.reserve(geometry.triangles.size() * 3);
    for (std::size_t i = 0; i < geometry.triangles.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            positions.push_back(geometry.triangles[i][k].x);
            positions.push_back(geometry.triangles[i][k].y);
            parameters.push_back(geometry.parameters[i][k]);
        }
    }
    upload(set.flat2D, positions, 2, parameters);
}

void rebuild3D(StrokeMeshSet& set, const StrokeGeometry& geometry, const StrokeParams& stroke) {
    std::vector<Triangle2> flat;
    std::vector<float> attributes;
    flat.reserve(geometry.triangles.size());
    attributes.reserve(geometry.triangles.size() * 3);
    for (std::size_t i = 0; i < geometry.triangles.size(); ++i) {
        const StrokeTriangle& t = geometry.triangles[i];
        flat.push_back({t[0], t[1], t[2]});
        for (float p : geometry.parameters[i]) attributes.push_back(p);
    }

    std::vector<float> positions;
    std::vector<float> parameters;
    const auto emit = [&](Vec3f corner, float parameter) {
        positions.push_back(corner.x);
        positions.push_back(corner.y + arcLift(stroke.height, parameter));
        positions.push_back(corner.z);
        parameters.push_back(parameter);
    };

    for (const ExtrudedTriangle& t : mesh::extrude(flat, attributes, 0.5f * stroke.width))
        for (int k = 0; k < 3; ++k) emit(t.corners[k], t.attributes[k]);
    upload(set.solid3D, positions, 3, parameters);

    positions.clear();
    parameters.clear();
    const std::vector<Triangle3> lifted = mesh::liftTriangles(flat);
    for (std::size_t i = 0; i < lifted.size(); ++i) {
        emit(lifted[i].a, attributes[3 * i]);
        emit(lifted[i].b, attributes[3 * i + 1]);
        emit(lifted[i].c, attributes[3 * i + 2]);
    }
    upload(set.flat3D, positions, 3, parameters);
}

void rebuild(StrokeMeshSet& set, const StrokeStyle& style, bool is3D, float scale) {
    if (style.points().size() < 2) {
        if (is3D) {
            resetMesh(set.solid3D);
            resetMesh(set.flat3D);
        } else {
            resetMesh(set.flat2D);
        }
        return;
    }
    const StrokeGeometry geometry = buildStrokeGeometry(style, scale);
    if (is3D)
        rebuild3D(set, geometry, style.stroke());
    else
        rebuild2D(set, geometry);
}

void drawMesh(StrokeMesh& mesh, float start, float end) {
    if (mesh.vertexArray.id() == 0) return;
    mesh.vertexArray.bind();
    const i64 h = mesh.positions.vertexCount();
    const i64 first = std::min(static_cast<i64>(static_cast<float>(h) * start), h - 1);
    const i64 last = std::min(static_cast<i64>(static_cast<float>(h) * end), h);
    if (last > first && first >= 0)
        mesh.positions.drawRange(gl::Triangles, static_cast<i32>(first), static_cast<i32>(last - first));
}

void drawPass(PathMesh& mesh, StrokeMeshSet& set, const StrokeDrawParams& params, const Mat4& matrix, Vec4f color,
              float scale) {
    if (color.w < InvisibleAlpha) return;
    if (params.program) {
        params.program->use();
        params.program->setUniformMat4(matrix);
        if (params.colorUniform) params.program->setUniformVec4(*params.colorUniform, color);
    }
    const bool is3D = params.mode == StrokeMode3D;
    const StrokeStyle& style = *mesh.style;
    u64& built = is3D ? set.built3D : set.built2D;
    // A NaN width never equals the last one, so it rebuilds every time.
    const bool widthChanged = !(params.borderWidth == set.lastBorderWidth);
    if (widthChanged) set.lastBorderWidth = params.borderWidth;
    if (widthChanged || built != style.changeCount()) {
        rebuild(set, style, is3D, scale);
        built = style.changeCount();
    }
    if (is3D)
        drawMesh(params.solid3D ? set.solid3D : set.flat3D, params.start, params.end);
    else
        drawMesh(set.flat2D, params.start, params.end);
}

}  // namespace

u64 strokeMeshUploadCount() { return uploadCount; }

void StrokeRenderer::draw(PathMesh& mesh, const StrokeDrawParams& params) {
    if (!mesh.fillMeshes) mesh.fillMeshes = std::make_unique<StrokeMeshSet>();
    const Mat4& callerMatrix = params.matrix ? *params.matrix : Mat4::identityMatrix;
    const float widening = 1.0f + params.borderWidth;
    Mat4 fillMatrix = callerMatrix;
    if (widening > BorderThreshold) {
        if (!mesh.borderMeshes) mesh.borderMeshes = std::make_unique<StrokeMeshSet>();
        drawPass(mesh, *mesh.borderMeshes, params, callerMatrix, params.borderColor, widening);
        if (params.mode == StrokeMode3D)
            Mat4::translate(fillMatrix, Vec3f{0, mesh.style->stroke().width * FillLiftFactor, 0});
    }
    drawPass(mesh, *mesh.fillMeshes, params, fillMatrix, params.color, 1.0f);
}

}  // namespace visual
