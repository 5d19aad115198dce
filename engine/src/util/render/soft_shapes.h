#pragma once
// Soft-edged shapes kept with their meshes: Geometry (a rounded rectangle whose edge fades out,
// for shadows and glows) and FeatheredLine. Setters compare exactly and only mark the mesh dirty;
// it is rebuilt once, at the next draw.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/shape.h"

class Renderer;

class Geometry {
public:
    void setSize(Vec2f size);
    void setColor(Vec4f color);
    void setFeather(float feather);
    void setRadius(float radius);
    // The rectangle occupies (0, 0) to size in the transform's space, plus its soft edge.
    void draw(Renderer& renderer, const Mat4& transform);
    // Rebuilds done so far (a steady shape is rebuilt once).
    u32 rebuildCount() const { return rebuilds_; }

private:
    void rebuild();

    bool dirty_ = true;
    Vec4f color_{};
    Vec2f size_{};
    float feather_ = 0;
    float radius_ = 0;
    MulticolorShape mesh_;
    u32 rebuilds_ = 0;
};

class FeatheredLine {
public:
    void setColor(Vec4f color);
    void setColorRgb(Vec3f color);
    void setPoints(std::span<const Vec2f> points);
    // halfWidth: distance from the line to its transparent edge.
    void draw(Renderer& renderer, const Mat4& transform, float halfWidth);
    u32 rebuildCount() const { return rebuilds_; }

private:
    bool dirty_ = true;
    float halfWidth_ = 0;
    Vec4f color_{};
    MulticolorShape mesh_;
    std::vector<Vec2f> points_;
    u32 rebuilds_ = 0;
};
