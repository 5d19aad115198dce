// The pitch stand-in: ground colours and a generated picture of football markings.

#include "gui/charts/visual_pitch_stand_in.h"

#include <algorithm>
#include <cmath>

#include "util/render/texture.h"

namespace visual {

Pitch::Pitch() : Pitch(105.0f, 68.0f, GroundType::Grass) {}

Pitch::Pitch(float width, float height, GroundType ground)
    : width_(width),
      height_(height),
      ground_(ground),
      hgrid_{1.0f / 3.0f, 2.0f / 3.0f},
      vgrid_{1.0f / 6.0f, 2.0f / 6.0f, 3.0f / 6.0f, 4.0f / 6.0f, 5.0f / 6.0f} {}

Pitch::~Pitch() = default;

Vec3f Pitch::groundTextureParams() const {
    if (groundColor_) return *groundColor_;
    switch (ground_) {
        case GroundType::Grass:
            return {0.356863f, 0.678431f, 0.290196f};
        case GroundType::Parquet:
            return {0.88f, 0.566f, 0.325f};
        case GroundType::Wood:
            return {0.698f, 0.431f, 0.141f};
        case GroundType::Ice:
            return {0.86f, 0.93f, 0.97f};
        case GroundType::Default:
            break;
    }
    return {0.75f, 0.75f, 0.75f};
}

void Pitch::setGrids(std::vector<float> rows, std::vector<float> columns) {
    hgrid_ = std::move(rows);
    vgrid_ = std::move(columns);
}

Shared<Texture> Pitch::texture(Renderer& renderer) {
    if (!texture_) {
        u32 w = 0, h = 0;
        const std::vector<u8> pixels = drawPitchMarkings(width_, height_, 8.0f, w, h);
        texture_ = std::make_shared<Texture>();
        texture_->create(renderer, TextureFilter::Linear, 0);
        texture_->upload(pixels.data(), w, h, TextureFormat::RGBA8);
        texture_->generateMipmapsIfSized(false);
    }
    return texture_;
}

namespace {

// Coverage painting on an RGBA canvas in metres.
struct Markings {
    std::vector<u8> pixels;
    u32 width;
    u32 height;
    float scale;
    float halfLine;

    void cover(i64 x, i64 y, float alpha) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        u8* p = &pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
        const u8 a = static_cast<u8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
        p[0] = p[1] = p[2] = 255;
        p[3] = std::max(p[3], a);
    }
    // Everything within half a line width of the distance function's zero.
    template <class Distance>
    void stroke(float x0, float y0, float x1, float y1, Distance distance) {
        const float pad = halfLine + 1.0f / scale;
        const i64 px0 = static_cast<i64>(std::floor((x0 - pad) * scale));
        const i64 px1 = static_cast<i64>(std::ceil((x1 + pad) * scale));
        const i64 py0 = static_cast<i64>(std::floor((y0 - pad) * scale));
        const i64 py1 = static_cast<i64>(std::ceil((y1 + pad) * scale));
        for (i64 y = py0; y <= py1; ++y) {
            for (i64 x = px0; x <= px1; ++x) {
                const float mx = (static_cast<float>(x) + 0.5f) / scale;
                const float my = (static_cast<float>(y) + 0.5f) / scale;
                const float d = std::abs(distance(mx, my)) - halfLine;
                cover(x, y, 0.5f - d * scale);
            }
        }
    }
    void segment(float ax, float ay, float bx, float by) {
        stroke(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), [=](float x, float y) {
            const float dx = bx - ax, dy = by - ay;
            const float len2 = dx * dx + dy * dy;
            const float t = len2 > 0.0f ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
            return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        });
    }
    void box(float x, float y, float w, float h) {
        segment(x, y, x + w, y);
        segment(x, y + h, x + w, y + h);
        segment(x, y, x, y + h);
        segment(x + w, y, x + w, y + h);
    }
    void circle(float cx, float cy, float r) {
        stroke(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
    }
};

}  // namespace

std::vector<u8> drawPitchMarkings(float width, float height, float pixelsPerMetre, u32& outWidth, u32& outHeight) {
    outWidth = static_cast<u32>(std::max(1.0f, std::round(width * pixelsPerMetre)));
    outHeight = static_cast<u32>(std::max(1.0f, std::round(height * pixelsPerMetre)));
    Markings m{std::vector<u8>(std::size_t{outWidth} * outHeight * 4, 0), outWidth, outHeight, pixelsPerMetre, 0.18f};
    const float inset = 1.0f;
    const float w = width - 2 * inset, h = height - 2 * inset;
    const float cy = height / 2;
    m.box(inset, inset, w, h);
    m.segment(width / 2, inset, width / 2, height - inset);
    m.circle(width / 2, cy, 9.15f);
    m.circle(width / 2, cy, 0.25f);
    for (int side = 0; side < 2; ++side) {
        const float boxDepth = 16.5f, boxWidth = 40.3f, goalDepth = 5.5f, goalWidth = 18.3f;
        const float x = side == 0 ? inset : width - inset - boxDepth;
        const float gx = side == 0 ? inset : width - inset - goalDepth;
        m.box(x, cy - boxWidth / 2, boxDepth, boxWidth);
        m.box(gx, cy - goalWidth / 2, goalDepth, goalWidth);
        m.circle(side == 0 ? inset + 11.0f : width - inset - 11.0f, cy, 0.25f);
    }
    return std::move(m.pixels);
}

}  // namespace visual
