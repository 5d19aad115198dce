#include "visual/walls_visual.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "util/json/object.h"
#include "util/json/value.h"
#include "util/math/vec.h"
#include "util/render/renderer.h"
#include "util/render/state_guard.h"
#include "util/render/texture.h"
#include "util/str/vector_text.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"
#include "visual/sprite_drawer.h"

namespace visual {

namespace {

constexpr std::array<std::string_view, WallStyleCount> WallStyleNames{"plain",   "fire", "stripes",      "dots",
                                                                      "hollows", "grid", "checkerboard", "electric"};

}  // namespace

std::string_view wallStyleName(WallStyle style) {
    const auto index = static_cast<std::size_t>(static_cast<i32>(style));
    return index < WallStyleNames.size() ? WallStyleNames[index] : std::string_view{};
}

std::optional<WallStyle> wallStyleFromName(std::string_view name) {
    for (std::size_t i = 0; i < WallStyleNames.size(); ++i)
        if (WallStyleNames[i] == name) return static_cast<WallStyle>(i);
    return std::nullopt;
}

void WallsSettings::toJson(ojson::Object& json) const {
    if (!enabled.value) return;
    ojson::Object& walls = json.putObject("walls");
    walls.setDouble("height", shortestDouble(height.value));
    walls.setString("color", colorText(color.value));
    walls.setString("style", wallStyleName(style));
    walls.setDouble("opacity", shortestDouble(opacity.value));
}

bool WallsSettings::fromJson(const ojson::Object& json) {
    const ojson::Object* walls = json.tryGetObject("walls");
    if (!walls) return false;
    const ojson::Number* heightNumber = walls->tryGetNumber("height");
    if (!heightNumber) return false;
    const ojson::String* colorString = walls->tryGetString("color");
    if (!colorString) return false;
    Vec3f parsedColor = color.value;
    if (!str::scanFloats(colorString->payload(), parsedColor)) return false;
    // Everything required is there: apply, each change with its signal.
    enabled.set(true);
    height.set(static_cast<float>(heightNumber->toDouble()));
    color.set(parsedColor);
    if (const ojson::Number* number = walls->tryGetNumber("opacity"))
        opacity.set(static_cast<float>(number->toDouble()));
    if (const ojson::String* name = walls->tryGetString("style"))
        if (std::optional<WallStyle> known = wallStyleFromName(name->payload())) style = *known;
    return true;
}

WallsLayout wallsLayout(std::span<const Vec2f> points, bool closed, float progress) {
    WallsLayout layout;
    const std::size_t n = points.size();
    for (std::size_t i = 0; n > 0; ++i) {
        WallSegment segment{points[i], points[(i + 1) % n], static_cast<float>(n) * progress - static_cast<float>(i),
                            0};
        segment.length = vec::distance2(segment.a, segment.b);
        if (segment.t > 0 && segment.t < 1) layout.front = segment.a + (segment.b - segment.a) * segment.t;
        layout.segments.push_back(segment);
        if (i + 1 >= n || (!closed && i + 2 == n)) break;
    }
    return layout;
}

float wallsGlowStrength(float progress) { return std::min(3 * progress, std::min(3 * (1 - progress) - 0.5f, 2.0f)); }

Mat4 wallSegmentMatrix(const WallSegment& segment, Vec2f offset, float height) {
    Mat4 model = Mat4::identity();
    Mat4::translate(model, Vec3f{segment.a.x + offset.x, 0, segment.a.y + offset.y});
    Mat4::rotateY(model, std::numbers::pi_v<float> - std::atan2(segment.a.y - segment.b.y, segment.a.x - segment.b.x));
    Mat4::scale(model, Vec3f{segment.length, height, 1});
    Mat4::translate(model, Vec3f{0, 1, 0});
    Mat4::rotateX(model, std::numbers::pi_v<float> / 2);
    return model;
}

void WallsRenderer::draw(const WallsDrawParams& p) const {
    dynamic_drawing::WallsProgram& program = p.shaders.walls3d();
    const WallsSettings& s = p.settings;
    program.program.use();
    program.program.setUniformVec3(program.color, s.color.value);
    program.program.setUniformFloat(program.time, p.time);
    program.program.setUniformInt(program.style, static_cast<i32>(s.style));
    program.program.setUniformFloat(program.opacity, s.opacity.value);
    StateGuard additive = p.shaders.renderer.pushBlendAdditive();
    const WallsLayout layout = wallsLayout(p.points, p.closed, p.progress);
    for (const WallSegment& segment : layout.segments) {
        program.program.setUniformFloat(program.prop, segment.length / s.height.value);
        program.program.setUniformFloat(program.cutFrom, 0);
        program.program.setUniformFloat(program.cutTo, segment.t);
        program.program.setUniformMat4(wallSegmentMatrix(segment, p.offset, s.height.value));
        p.shaders.groundQuad.draw();
    }
    if (!p.glow || !layout.front) return;
    const float c = wallsGlowStrength(p.progress);
    const float h = s.height.value;
    const Vec3f at{layout.front->x, h / 2, layout.front->y};
    const Shared<Texture> shine = p.assets.shineTexture();
    p.glow->drawSprite(*shine, {1, 1, 1, 0.3f * c}, at, {10 * h, 10 * h});
    p.glow->drawSprite(*shine, {1, 1, 1, 0.4f * c}, at, {5 * h, 5 * h});
    p.glow->drawSprite(*shine, {1, 1, 1, 0.7f * c}, at, {0.5f * h, 1.2f * h});
}

}  // namespace visual
