#include "visual/text_appearance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "gui/root.h"
#include "util/base64.h"
#include "util/float_to_int.h"
#include "util/json/json.h"
#include "util/math/mat4.h"
#include "util/render/renderer.h"
#include "visual/rounded_rect_geometry.h"

namespace visual {

namespace {

std::string formatColor(const float* values, int count) {
    char buffer[128];
    if (count == 3) {
        std::snprintf(buffer, sizeof buffer, "%g %g %g", values[0], values[1], values[2]);
    } else {
        std::snprintf(buffer, sizeof buffer, "%g %g %g %g", values[0], values[1], values[2], values[3]);
    }
    return buffer;
}

// Like sscanf with "%g %g %g (%g)": the leading components that parse are stored, the others
// keep their values.
void scanColor(const std::string& text, float* values, int count) {
    float read[4] = {values[0], values[1], values[2], count == 4 ? values[3] : 0.0f};
    const int parsed = count == 3 ? std::sscanf(text.c_str(), "%g %g %g", &read[0], &read[1], &read[2])
                                  : std::sscanf(text.c_str(), "%g %g %g %g", &read[0], &read[1], &read[2], &read[3]);
    for (int i = 0; i < std::max(parsed, 0); ++i) values[i] = read[i];
}

bool readColor(const ojson::Object& in, std::string_view key, float* values, int count) {
    std::string text;
    if (!in.readString(key, text)) return false;
    scanColor(text, values, count);
    return true;
}

}  // namespace

void TextAppearance::toJson(ojson::Object& out) const {
    out.setString("color", formatColor(&color.x, 3));
    out.setString("text", base64::encodeView(text));
    out.setString("background_color", formatColor(&background_color.x, 4));
    out.setString("align", textAlignToName(align));
    if (ptsize_mult != 1.0f) out.setFloat("ptsize_mult", ptsize_mult);
    if (!text_shadow) out.setBoolean("text_shadow", false);
    if (!font_name.empty()) out.setString("font_name", font_name);
    if (border_width > 0.0f) {
        out.setFloat("border_width", border_width);
        out.setString("border_color", formatColor(&border_color.x, 4));
        out.setFloat("border_radius", border_radius);
    }
}

bool TextAppearance::fromJson(const ojson::Object& in) {
    if (!readColor(in, "color", &color.x, 3)) return false;
    std::string encoded;
    if (!in.readString("text", encoded)) return false;
    try {
        text = base64::decode(encoded, true);
    } catch (const std::runtime_error&) {
        text.clear();
    }
    std::string name;
    if (in.readString("font_name", name)) setFontName(std::move(name));
    if (in.readString("align", name)) {
        if (const Optional<TextAlign> parsed = textAlignParse(name)) align = *parsed;
    }
    float multiplier = 0.0f;
    if (in.readNumber("ptsize_mult", multiplier)) {
        ptsize_mult = std::isnan(multiplier) ? 0.0f : std::clamp(multiplier, 0.0f, MaxSizeMultiplier);
    }
    readColor(in, "background_color", &background_color.x, 4);
    in.readBoolean("text_shadow", text_shadow);
    in.readNumber("border_width", border_width);
    in.readNumber("border_radius", border_radius);
    readColor(in, "border_color", &border_color.x, 4);
    ++revision;
    return true;
}

void TextAppearance::copyFrom(const TextAppearance& other) {
    if (&other == this) return;
    text = other.text;
    color = other.color;
    font_name = other.font_name;
    background_color = other.background_color;
    text_shadow = other.text_shadow;
}

void TextAppearance::setBaseSize(i32 pixels) {
    if (pixels == base_size) return;
    base_size = pixels;
    ++revision;
}

void TextAppearance::setFontName(std::string name) {
    font_name = std::move(name);
    resolved_font = nullptr;
}

u32 TextAppearance::pointSize() const {
    const float size = static_cast<float>(base_size) * ptsize_mult;
    if (!(size > 0.0f)) return 0;
    return std::min(MaxPointSize, static_cast<u32>(std::min(size, static_cast<float>(MaxPointSize))));
}

void TextAppearance::prepare(TextRenderState& state, Font& regular, const gui::Root* fonts) {
    if (state.last_revision == revision) return;
    state.last_revision = revision;
    if (!state.text_layout) state.text_layout = std::make_unique<Text>(regular);
    Text& layout = *state.text_layout;
    layout.setText(text);
    layout.setSmooth(true);
    layout.setAlign(align);
    layout.setPtSize(pointSize());
    if (!resolved_font) {
        if (font_name.empty() || !fonts) return;
        resolved_font = fonts->findFontOrNull(font_name);
        if (!resolved_font) return;
    }
    layout.setFont(resolved_font);
}

Vec2f TextAppearance::measure(TextRenderState& state, u32 frameHeightPx, float scale) const {
    if (!state.text_layout || !state.text_layout->font() || frameHeightPx == 0) return {0.0f, 0.0f};
    Text& layout = *state.text_layout;
    layout.setPtSize(pointSize());
    const float factor = scale / static_cast<float>(frameHeightPx);
    return {static_cast<float>(layout.width()) * factor, static_cast<float>(layout.height()) * factor};
}

void TextAppearance::draw(Renderer& renderer, TextRenderState& state, u32 frameHeightPx, const TextRect& rect) const {
    if (!state.text_layout || frameHeightPx == 0 || !(rect.scale != 0.0f)) return;
    Text& layout = *state.text_layout;
    layout.setPtSize(pointSize());
    const Vec2f centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float pixelScale = static_cast<float>(frameHeightPx) / rect.scale;
    const Vec2f textSize{static_cast<float>(layout.width()) / pixelScale,
                         static_cast<float>(layout.height()) / pixelScale};
    const Vec2f boxSize{textSize.x * 1.2f, textSize.y * 1.15f};
    const Mat4 model = Mat4::translateRotateScale(centre, {1.0f, 1.0f}, {0.0f, 0.0f}, rect.angle);
    const float radius = border_radius * std::min(boxSize.x, boxSize.y);
    const float pixel = 1.0f / static_cast<float>(frameHeightPx);

    if (drawsBackground()) {
        const Vec3f geometry{boxSize.x, boxSize.y, radius};
        if (!(geometry == state.background_geometry)) {
            state.background_shape.setTriangles(roundedRectFill(boxSize, radius));
            state.background_geometry = geometry;
        }
        state.background_shape.setColor(background_color);
        state.background_shape.draw(renderer, model, pixel);
    }
    if (drawsBorder()) {
        const Vec4f border{boxSize.x, boxSize.y, radius, border_width};
        if (!(border == state.border_geometry)) {
            state.border_shape.setTriangles(roundedRectOutline(boxSize, radius, border_width));
            state.border_geometry = border;
        }
        state.border_shape.setColor(border_color);
        state.border_shape.draw(renderer, model, pixel);
    }

    const auto blend = renderer.pushBlendAlpha();
    if (text_shadow) {
        const float offset = 0.04f * rect.height;
        layout.setColor({0.0f, 0.0f, 0.0f, 0.5f});
        layout.drawRotated({centre.x + offset, centre.y + offset}, {0.5f, 0.5f}, rect.angle, pixelScale);
    }
    layout.setColor({color.x, color.y, color.z, 1.0f});
    layout.drawRotated(centre, {0.5f, 0.5f}, rect.angle, pixelScale);
}

}  // namespace visual
