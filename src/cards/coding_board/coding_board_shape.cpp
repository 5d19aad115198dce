#include "cards/coding_board/coding_board_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "util/math/mat4.h"

namespace {

constexpr Vec2f RectangleOutline[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
constexpr Vec2f PentagonOutline[] = {{0, -0.5f},
                                     {0.4755283f, -0.1545085f},
                                     {0.2938926f, 0.4045085f},
                                     {-0.2938928f, 0.4045084f},
                                     {-0.4755282f, -0.1545086f}};
constexpr Vec2f HexagonOutline[] = {{-0.22f, -0.41f}, {0.22f, -0.41f}, {0.5f, 0},
                                    {0.22f, 0.41f},   {-0.22f, 0.41f}, {-0.5f, 0}};
constexpr Vec2f ShirtOutline[] = {
    {0, 0.5f},         {0.2f, 0.5f},     {0.2f, 0.1f},       {0.3f, 0.2f},     {0.5f, 0},         {0.2f, -0.3f},
    {0.12f, -0.3f},    {0.11f, -0.28f},  {0.1f, -0.27f},     {0.09f, -0.26f},  {0.07f, -0.245f},  {0.05f, -0.24f},
    {0.025f, -0.233f}, {0, -0.23f},      {-0.025f, -0.233f}, {-0.05f, -0.24f}, {-0.07f, -0.245f}, {-0.09f, -0.26f},
    {-0.1f, -0.27f},   {-0.11f, -0.28f}, {-0.12f, -0.3f},    {-0.2f, -0.3f},   {-0.5f, 0},        {-0.3f, 0.2f},
    {-0.2f, 0.1f},     {-0.2f, 0.5f},    {0, 0.5f}};
constexpr int CircleOutlinePoints = 48;

}  // namespace

Vec2f codingBoardOutlineScale(i32 shape, Vec2f size, float t) {
    const float w = size.x;
    const float h = size.y;
    switch (shape) {
        case 2:
        case 4:
        case 5:
        case 6: {
            const float side = std::min(w, h) - 2 * t;
            return {side, side};
        }
        case 3: return {(1 - (w / h) / 100) * w - 6 * t, h - 2 * t};
        default: return {w - 2 * t, h - 2 * t};
    }
}

std::vector<Vec2f> codingBoardOutline(i32 shape, Vec2f size, float borderThickness) {
    const Vec2f scale = codingBoardOutlineScale(shape, size, borderThickness);
    std::vector<Vec2f> points;
    switch (shape) {
        case 0: return points;
        case 2:
            for (int i = 0; i < CircleOutlinePoints; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / CircleOutlinePoints;
                points.push_back({0.5f * std::sin(a), 0.5f * std::cos(a)});
            }
            break;
        case 3: {
            const float o = (scale.x / scale.y) / 100;
            points = {{-0.5f - o, -0.5f}, {0.5f - o, -0.5f}, {0.5f + o, 0.5f}, {o - 0.5f, 0.5f}};
            break;
        }
        case 4: points.assign(std::begin(PentagonOutline), std::end(PentagonOutline)); break;
        case 5: points.assign(std::begin(HexagonOutline), std::end(HexagonOutline)); break;
        case 6: points.assign(std::begin(ShirtOutline), std::end(ShirtOutline)); break;
        default: points.assign(std::begin(RectangleOutline), std::end(RectangleOutline)); break;
    }
    for (Vec2f& p : points) p = {p.x * scale.x, p.y * scale.y};
    return points;
}

CodingBoardShapeBounds codingBoardShapeBounds(const CodingBoardShapeParams& params) {
    const float x = params.position.x;
    const float y = params.position.y;
    const float w = params.size.x;
    const float h = params.size.y;
    const float m = std::max(w, h);
    const float cx = x + w / 2;
    const float cy = y + h / 2;
    switch (params.shape) {
        case 0:
        case 1: return {x, x + w, y, y + h};
        case 3: return {x - (w / h) / 100, x + w + (w / h) / 100, y, y + h};
        case 5: return {cx - m / 2 - m / 15, cx + m / 2 + m / 15, cy - m / 2, cy + m / 2};
        case 6: return {x, x + w, cy - 0.3f * h, cy + 0.5f * h};
        default: return {cx - m / 2, cx + m / 2, cy - m / 2, cy + m / 2};
    }
}

bool CodingBoardShapeMesh::update(const CodingBoardShapeParams& params) {
    if (params.shape == 0) return false;
    const float t = params.borderThickness;
    if (valid_ && shape_ == params.shape && width_ == params.size.x && height_ == params.size.y && thickness_ == t)
        return false;
    shape_ = params.shape;
    valid_ = true;
    width_ = params.size.x;
    height_ = params.size.y;
    thickness_ = t;

    const std::vector<Vec2f> outline = codingBoardOutline(params.shape, params.size, t);
    fillTriangles_.clear();
    if (!outline.empty()) {
        Vec2f centroid{};
        for (const Vec2f& p : outline) centroid += p;
        centroid /= static_cast<float>(outline.size());
        fillTriangles_.reserve(outline.size() * 3);
        for (std::size_t i = 0; i < outline.size(); ++i)
            fillTriangles_.insert(fillTriangles_.end(), {centroid, outline[i], outline[(i + 1) % outline.size()]});
    }
    // Uploaded at the next draw: the geometry is built without a GL context.
    fillUploaded_ = false;
    // Without a border the points of the last bordered build stay; nothing is stroked then.
    if (t > 0) border_.setPoints(outline);
    return true;
}

void CodingBoardShapeMesh::draw(Renderer& renderer, const CodingBoardShapeParams& params) {
    if (params.shape == 0) return;
    update(params);
    if (!fillUploaded_) {
        fill_.setTriangles(fillTriangles_);
        fillUploaded_ = true;
    }
    fill_.setColorRgb(params.fillColor);
    const Vec2f centre = params.position + params.size / 2.0f;
    const Mat4 transform = Mat4::translation(centre);
    fill_.drawColored(renderer, transform);
    if (params.borderThickness > 0) {
        border_.setWidth(params.borderThickness);
        border_.setColorRgb(params.borderColor);
        border_.draw(renderer, transform);
    }
}
