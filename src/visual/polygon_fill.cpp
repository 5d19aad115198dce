#include "visual/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "util/json/object.h"
#include "util/json/value.h"
#include "util/log.h"
#include "util/render/gl_enums.h"
#include "util/str/vector_text.h"
#include "visual/stroke_renderer.h"
#include "visual/triangulation.h"

namespace visual {

namespace {

float heronArea(Vec2f a, Vec2f b, Vec2f c) {
    const float ab = std::hypot(b.x - a.x, b.y - a.y);
    const float bc = std::hypot(c.x - b.x, c.y - b.y);
    const float ca = std::hypot(a.x - c.x, a.y - c.y);
    const float s = (ab + bc + ca) * 0.5f;
    return std::sqrt(std::max(0.0f, s * (s - ab) * (s - bc) * (s - ca)));
}

bool finitePoints(std::span<const Vec2f> points) {
    return std::all_of(points.begin(), points.end(), [](Vec2f p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

void readColor(const ojson::Object& object, std::string_view key, Observable<Vec3f>& target) {
    std::string text;
    Vec3f parsed = target.value;
    if (object.readString(key, text) && str::scanFloats(text, parsed)) target.set(parsed);
}

void readFloat(const ojson::Object& object, std::string_view key, Observable<float>& target) {
    float parsed = 0.0f;
    if (object.readNumber(key, parsed)) target.set(parsed);
}

}  // namespace

// ---- parameter block ----

PolygonFillParams::PolygonFillParams() {
    fillColor.value = {1, 1, 1};
    fillOpacity.value = 0.55f;
    fillFrequency.value = 0.25f;
    bordersColor.value = {1, 1, 1};
    bordersBorderColor.value = {0, 0, 0};
    bordersWidth.value = 0.15f;
    bordersBorderWidth.value = 0.4f;
}

void PolygonFillParams::applyBorderStyle(PolygonFillMesh& mesh, const PolygonFillBuildOptions& options) const {
    ArrowheadParams head = mesh.border.arrowhead();
    head.visible = false;
    mesh.border.setArrowhead(head);
    StrokeParams stroke = mesh.border.stroke();
    stroke.style = bordersType.value;
    stroke.curved = false;
    stroke.width = bordersWidth.value * options.sizeFactor;
    mesh.border.setStroke(stroke);
}

void PolygonFillParams::drawBorders(const ShaderProgram* program, const i32* colorUniform, const Mat4& modelMatrix,
                                    PolygonFillMesh& mesh, float alpha) const {
    if (bordersWidth.value < MinimumBorderWidth) return;
    StrokeDrawParams params;
    params.program = program;
    params.colorUniform = colorUniform;
    params.matrix = &modelMatrix;
    params.mode = StrokeMode3D;
    params.start = 0.0f;
    params.end = 1.0f;
    params.color = {bordersColor.value.x, bordersColor.value.y, bordersColor.value.z, alpha};
    params.solid3D = false;
    params.borderWidth = bordersBorderWidth.value;
    params.borderColor = {bordersBorderColor.value.x, bordersBorderColor.value.y, bordersBorderColor.value.z, alpha};
    StrokeRenderer::draw(mesh.borderMesh, params);
}

void PolygonFillParams::toJson(ojson::Object& object) const {
    object.setString("fill_type", polygonFillTypeName(fillType));
    object.setFloat("fill_frequency", fillFrequency.value);
    object.setString("borders_type", trailStyleName(bordersType.value));
    object.setFloat("borders_width", bordersWidth.value);
    object.setFloat("borders_border_width", bordersBorderWidth.value);
    const Vec4f fill{fillColor.value.x, fillColor.value.y, fillColor.value.z, fillOpacity.value};
    object.setString("color_fill", str::formatFloats(fill));
    object.setString("color_borders", str::formatFloats(bordersColor.value));
    object.setString("color_borders_border", str::formatFloats(bordersBorderColor.value));
    object.setString("blending_mode", blendingModeName(blendingMode));
}

void PolygonFillParams::fromJson(const ojson::Object& object) {
    readColor(object, "color_borders", bordersColor);
    readColor(object, "color_borders_border", bordersBorderColor);
    readFloat(object, "borders_border_width", bordersBorderWidth);
    std::string text;
    Vec4f fill{fillColor.value.x, fillColor.value.y, fillColor.value.z, fillOpacity.value};
    if (object.readString("color_fill", text) && str::scanFloats(text, fill)) {
        fillColor.set({fill.x, fill.y, fill.z});
        fillOpacity.set(fill.w);
    }
    if (object.readString("fill_type", text))
        if (const auto type = polygonFillTypeFromName(text)) fillType = *type;
    readFloat(object, "fill_frequency", fillFrequency);
    if (object.readString("borders_type", text))
        if (const Optional<TrailStyle> style = trailStyleFromName(text)) bordersType.set(*style);
    readFloat(object, "borders_width", bordersWidth);
    if (object.readString("blending_mode", text))
        if (const auto mode = blendingModeFromName(text)) blendingMode = *mode;
}

// ---- mesh ----

std::vector<std::array<Vec2f, 3>> triangulatePolygon(const Vec2f* points, std::size_t count) {
    std::vector<std::array<Vec2f, 3>> triangles;
    if (count == 0) return triangles;
    const std::vector<std::vector<Vec2f>> rings{std::vector<Vec2f>(points, points + count)};
    const std::vector<u16> indices = triangulateRings(rings);
    triangles.reserve(indices.size() / 3);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles.push_back({points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]});
    return triangles;
}

PolygonFillMesh::PolygonFillMesh() : borderMesh(border) {}

void PolygonFillMesh::build(std::span<const Vec2f> points, const PolygonFillBuildOptions& options) {
    if (points.empty()) return;
    if (points.size() > MaxTriangulatedPoints || !finitePoints(points)) {
        // The triangulation would refuse them: keep what was drawn before.
        if (!refusalLogged_) {
            log::write(log::Warn, "Polygon fill: {} points cannot be triangulated, the previous shape stays",
                       points.size());
            refusalLogged_ = true;
        }
        return;
    }
    std::vector<Vec2f> outline(points.begin(), points.end());
    outline.push_back(points.front());

    const auto triangles = triangulatePolygon(points.data(), points.size());
    if (options.computeArea) {
        area = 0.0f;
        for (const auto& t : triangles) area += heronArea(t[0], t[1], t[2]);
    }

    std::vector<float> vertices;
    vertices.reserve(triangles.size() * 9);
    for (const auto& t : triangles) {
        for (const Vec2f& p : t) {
            vertices.push_back(p.x);
            vertices.push_back(0.0f);
            vertices.push_back(p.y);
        }
    }
    fill.vertexArray.bind();
    fill.vertexArray.enableAttribute(0);
    fill.positions.bind();
    fill.positions.setData(static_cast<u32>(vertices.size() * sizeof(float)), vertices.data());
    fill.positions.setAttribute(0, 3, gl::Float);
    VertexArray::unbind();

    PathGeometry::setPoints(border, outline);
}

void PolygonFillMesh::drawFill(const PolygonFillParams& params) {
    if (!(params.fillOpacity.value > 0)) return;
    fill.vertexArray.bind();
    fill.vertexArray.enableAttribute(0);
    fill.positions.draw(gl::Triangles);
}

}  // namespace visual
