#include "visual/highlight.h"

#include <cmath>
#include <numbers>

#include "util/json/object.h"
#include "util/json/value.h"
#include "util/math/mat4.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/str/vector_text.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"

namespace visual {

namespace {

// The disc's texture covers a square this many circle diameters wide.
constexpr float DiscScale = 4.25f;
constexpr float DiscAlpha = 0.4f;

constexpr const char* DiameterKey = "Vcircle_diameter";
constexpr const char* CutoffKey = "Vcutoff";
constexpr const char* OpacityKey = "Vopacity";
constexpr const char* ConeHeightKey = "Vcone_height";

}  // namespace

// ---- cone mesh ----

HighlightConeVertices highlightConeVertices(float height, float cutoff, float diameter) {
    HighlightConeVertices out;
    out.positions.reserve(HighlightVertexCount);
    out.segments.reserve(HighlightVertexCount);
    out.heights.reserve(HighlightVertexCount);
    const float cutHeight = height * cutoff;
    const float topRadius = (1 - cutoff) * diameter;
    const auto base = [&](float angle) { return Vec3f{std::sin(angle) * diameter, 0, std::cos(angle) * diameter}; };
    const auto top = [&](float angle) {
        return Vec3f{std::sin(angle) * topRadius, cutHeight, std::cos(angle) * topRadius};
    };
    Vec3f previousBase = base(0);
    Vec3f previousTop = top(0);
    for (int i = 1; i <= HighlightSegments; ++i) {
        const float t = static_cast<float>(i) / HighlightSegments;
        const float angle = 2 * std::numbers::pi_v<float> * t;
        const Vec3f currentBase = base(angle);
        const Vec3f currentTop = top(angle);
        // On low cones the arc that the draw turns away from the camera carries the flag.
        const i32 flag = cutHeight <= HighlightLowConeHeight && t < 0.5f ? 1 : 0;
        for (const Vec3f& p : {previousBase, currentTop, currentBase, previousBase, previousTop, currentTop}) {
            out.positions.push_back(p);
            out.segments.push_back(flag);
            out.heights.push_back(p.y);
        }
        previousBase = currentBase;
        previousTop = currentTop;
    }
    return out;
}

void HighlightMesh::draw() {
    vertexArray.bind();
    vertexArray.enableAttributes(0, 2);
    positions.draw(gl::Triangles);
}

void HighlightState::updateMesh(HighlightMesh& mesh) const {
    if (!mesh.rebuild && mesh.coneHeight == coneHeight && mesh.cutoff == cutoff &&
        mesh.circleDiameter == circleDiameter)
        return;
    mesh.coneHeight = coneHeight;
    mesh.cutoff = cutoff;
    mesh.circleDiameter = circleDiameter;
    mesh.rebuild = false;

    const HighlightConeVertices cone = highlightConeVertices(coneHeight, cutoff, circleDiameter);
    mesh.vertexArray.bind();
    mesh.vertexArray.enableAttributes(0, 2);
    mesh.positions.bind();
    mesh.positions.setData(static_cast<u32>(cone.positions.size() * sizeof(Vec3f)), cone.positions.data());
    mesh.positions.setAttribute(0, 3, gl::Float);
    mesh.segments.bind();
    mesh.segments.setData(static_cast<u32>(cone.segments.size() * sizeof(i32)), cone.segments.data());
    mesh.segments.setAttribute(1, 1, gl::Int);
    mesh.heights.bind();
    mesh.heights.setData(static_cast<u32>(cone.heights.size() * sizeof(float)), cone.heights.data());
    mesh.heights.setAttribute(2, 1, gl::Float);
    VertexArray::unbind();
    ++mesh.uploads;
}

void HighlightState::draw(HighlightMesh& mesh, const HighlightDrawContext& c) const {
    updateMesh(mesh);
    Renderer& renderer = c.assets.renderer();
    const StateGuard depth = renderer.pushDepthTest(false);

    {
        const float s = c.fade * circleDiameter * DiscScale * c.size;
        Mat4 model = Mat4::identity();
        Mat4::translate(model, c.position);
        Mat4::scale(model, Vec3f{s, 1, s});
        Mat4::translate(model, Vec3f{-0.5f, 0, -0.5f});
        const StateGuard blend = pushBlending(renderer, true);
        if (Shared<Texture> bottom = c.assets.highlightBottomTexture(bottomType)) bottom->bind(0);
        dynamic_drawing::ColorProgram& disc = c.shaders.colored3d();
        disc.program.use();
        disc.program.setUniformVec4(disc.color, {color.x, color.y, color.z, DiscAlpha});
        disc.program.setUniformMat4(model);
        c.assets.drawUnitQuad();
    }

    if (c.drawCone) {
        const float h = c.fade * c.size;
        const float phi = std::atan2(c.cameraPosition.z - c.position.z, c.cameraPosition.x - c.position.x);
        Mat4 model = Mat4::identity();
        Mat4::translate(model, c.position);
        Mat4::scale(model, Vec3f{h, 1, h});
        Mat4::rotateY(model, std::numbers::pi_v<float> - phi);
        const StateGuard blend = pushBlending(renderer, blendingMode == BlendingMode::Addition);
        dynamic_drawing::ColorProgram& cone = c.shaders.highlight3d();
        cone.program.use();
        cone.program.setUniformVec4(cone.color, {color.x, color.y, color.z, opacity * c.fade});
        cone.program.setUniformMat4(model);
        mesh.draw();
    }
}

// ---- parameter block ----

HighlightParams::HighlightParams(gui::AnimationContext& context, const i32* frameOffset)
    : circleDiameter(context, frameOffset),
      cutoff(context, frameOffset),
      opacity(context, frameOffset),
      coneHeight(context, frameOffset) {
    circleDiameter.setLimits(0.0f, 20.0f);
    circleDiameter.setUiRange(1.0f, 3.0f);
    circleDiameter.setValue(2.0f);
    cutoff.setLimits(0.0f, 1.0f);
    cutoff.setValue(1.0f);
    opacity.setLimits(0.0f, 1.0f);
    opacity.setValue(0.5f);
    coneHeight.setLimits(0.0f, 150.0f);
    coneHeight.setValue(40.0f);
    color.value = {1, 1, 1};
}

HighlightState HighlightParams::evaluate() const {
    return {circleDiameter.value(), cutoff.value(), opacity.value(), coneHeight.value(), color.value,
            blendingMode,           bottomType};
}

void HighlightParams::animatedValues(std::vector<AnimatedValueEntry>& list) {
    list.push_back({&circleDiameter, "circle_diameter", 0});
    list.push_back({&coneHeight, "cone_height", 0});
    list.push_back({&cutoff, "cutoff", 0});
    list.push_back({&opacity, "opacity", 0});
}

void HighlightParams::clearKeyframes() {
    for (gui::AnimatedValue* value : {&circleDiameter, &coneHeight, &cutoff, &opacity}) value->clearKeyframes();
}

void HighlightParams::toJson(ojson::Object& object) const {
    circleDiameter.toJson(object.putObject(DiameterKey));
    cutoff.toJson(object.putObject(CutoffKey));
    opacity.toJson(object.putObject(OpacityKey));
    coneHeight.toJson(object.putObject(ConeHeightKey));
    object.setString("color", str::formatFloats(color.value));
    object.setString("blending_mode", blendingModeName(blendingMode));
    object.setString("bottom_type", highlightBottomTypeName(bottomType));
}

void HighlightParams::fromJson(const ojson::Object& object) {
    circleDiameter.fromJson(object.tryGetObject(DiameterKey));
    cutoff.fromJson(object.tryGetObject(CutoffKey));
    opacity.fromJson(object.tryGetObject(OpacityKey));
    coneHeight.fromJson(object.tryGetObject(ConeHeightKey));
    std::string text;
    Vec3f parsed = color.value;
    if (object.readString("color", text) && str::scanFloats(text, parsed)) color.set(parsed);
    if (object.readString("blending_mode", text))
        if (const auto mode = blendingModeFromName(text)) blendingMode = *mode;
    if (object.readString("bottom_type", text))
        if (const auto type = highlightBottomTypeFromName(text)) bottomType = *type;
}

}  // namespace visual
