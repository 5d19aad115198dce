#include "visual/camera_pose.h"

#include <algorithm>
#include <cmath>

#include "util/camera_track.h"
#include "util/math/vec.h"

namespace {

// Every conversion projects with these planes; they do not change the screen coordinates.
constexpr float ConversionNear = 1;
constexpr float ConversionFar = 350;
// The horizon row is that of the ground point this far ahead.
constexpr float HorizonDistance = 5000;
// Points above the horizon are moved this far below it.
constexpr float HorizonMargin = 0.001f;
constexpr float QuarterTurn = 1.5707964f;

Vec3f viewDirection(float yaw, float pitch) {
    const float cosPitch = std::cos(pitch);
    return {cosPitch * std::cos(yaw), std::sin(pitch), cosPitch * std::sin(yaw)};
}

// Normalised screen v of a world point through the product of projection and view.
float screenV(const Mat4& projectionView, Vec3f point) {
    const Vec4f c = Mat4::transform(projectionView, {point.x, point.y, point.z, 1});
    return c.y / c.w * 0.5f + 0.5f;
}

float horizonRow(const Mat4& projectionView, const CameraPose& pose) {
    const Vec3f position = pose.position();
    const float yaw = pose.horizontalAngle();
    const Vec3f ahead{position.x + HorizonDistance * std::cos(yaw), 0, position.z + HorizonDistance * std::sin(yaw)};
    return screenV(projectionView, ahead);
}

// M · v, written out here so that the batch conversion's loop is inlined (Mat4::transform lives in
// another library's unit).
inline Vec4f multiplied(const Mat4& m, Vec4f v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Where the ray through the camera centre towards the unprojected screen point meets y = 0. The ray
// is a direction (w 0), so its sign does not matter.
Vec2f groundOfRay(const Mat4& inverseProjection, const Mat4& inverseView, Vec3f position, Vec2f screen) {
    Vec4f eye = multiplied(inverseProjection, {2 * screen.x - 1, 2 * screen.y - 1, -1, 1});
    eye.w = 0;
    const Vec4f world = multiplied(inverseView, eye);
    const float length = std::sqrt(world.x * world.x + world.y * world.y + world.z * world.z);
    const Vec3f ray{world.x / length, world.y / length, world.z / length};
    const float t = position.y / ray.y;
    return {position.x - ray.x * t, position.z - ray.z * t};
}

CameraKey keyOf(const CameraPose& pose) {
    return {pose.position(), pose.horizontalAngle(), pose.verticalAngle(), pose.rollAngle(), pose.fov()};
}

}  // namespace

void CameraPose::setHorizontalAngle(float angle) {
    // fmod keeps the sign of the angle: the result lies in (−2π, 2π).
    horizontalAngle_ = static_cast<float>(std::fmod(static_cast<double>(angle), 6.283185307179586));
    lookAtActive_ = false;
}

void CameraPose::setVerticalAngle(float angle) {
    verticalAngle_ = std::clamp(angle, MinVerticalAngle, 0.0f);
    lookAtActive_ = false;
}

void CameraPose::setRollAngle(float angle) {
    rollAngle_ = angle;
    lookAtActive_ = false;
}

void CameraPose::setLookAt(Vec3f target) {
    lookAtTarget_ = target;
    lookAtActive_ = true;
}

void CameraPose::setFov(float fov) { fov_ = std::clamp(fov, MinFov, MaxFov); }

void CameraPose::assign(const CameraPose& other) {
    position_ = other.position_;
    horizontalAngle_ = other.horizontalAngle_;
    verticalAngle_ = other.verticalAngle_;
    rollAngle_ = other.rollAngle_;
    fov_ = other.fov_;
    lookAtActive_ = false;
}

void CameraPose::setFrom(const CameraPose& other) {
    const Vec3f target = lookAtTarget_;
    *this = other;
    if (!other.lookAtActive_) lookAtTarget_ = target;
    setPosition(other.position_);
    setHorizontalAngle(other.horizontalAngle_);
    setVerticalAngle(other.verticalAngle_);
    setRollAngle(other.rollAngle_);
    setFov(other.fov_);
    setAspectRatio(other.aspect_);
}

void CameraPose::moveForward(float distance) {
    position_.x += distance * std::cos(horizontalAngle_);
    position_.z += distance * std::sin(horizontalAngle_);
}

void CameraPose::moveSideways(float distance) {
    position_.x += distance * std::cos(horizontalAngle_ + QuarterTurn);
    position_.z += distance * std::sin(horizontalAngle_ + QuarterTurn);
}

Mat4 CameraPose::viewMatrixFromAngles() const {
    const Vec3f center = position_ + viewDirection(horizontalAngle_, verticalAngle_);
    const Vec3f f = vec::normalize3(center - position_);
    // (0, 1, 0) turned about f by the roll angle (right-hand rule).
    const float c = std::cos(rollAngle_);
    const float s = std::sin(rollAngle_);
    const float k = 1 - c;
    const Vec3f up{k * f.x * f.y - s * f.z, k * f.y * f.y + c, k * f.y * f.z + s * f.x};
    return Mat4::lookAt(position_, center, up);
}

Mat4 CameraPose::viewMatrix() const {
    if (lookAtActive_) return Mat4::lookAt(position_, lookAtTarget_, {0, 1, 0});
    return viewMatrixFromAngles();
}

Mat4 CameraPose::projectionMatrix(float near, float far) const { return Mat4::perspective(-fov_, aspect_, near, far); }

Mat4 CameraPose::offAxisProjection(float zoom, float shiftX, float shiftY, float near, float far) const {
    const float h = -near * std::tan(-0.5f * fov_);
    const float w = aspect_ * h;
    // Left above right and bottom above top: the same half turn as the negated fov.
    const float left = w / zoom - 2 * w * shiftX;
    const float right = -w / zoom - 2 * w * shiftX;
    const float bottom = h / zoom - 2 * h * shiftY;
    const float top = -h / zoom - 2 * h * shiftY;
    return Mat4::frustum(left, right, bottom, top, near, far);
}

Vec2f CameraPose::worldToScreen(bool scaleXByAspect, Vec3f point) const {
    const Mat4 projectionView = Mat4::multiply(projectionMatrix(ConversionNear, ConversionFar), viewMatrix());
    const Vec4f c = Mat4::transform(projectionView, {point.x, point.y, point.z, 1});
    const float u = (c.x / c.w * 0.5f + 0.5f) * (scaleXByAspect ? aspect_ : 1.0f);
    return {u, c.y / c.w * 0.5f + 0.5f};
}

Optional<Vec2f> CameraPose::worldToScreenIfVisible(bool scaleXByAspect, Vec3f point) const {
    const Mat4 projectionView = Mat4::multiply(projectionMatrix(ConversionNear, ConversionFar), viewMatrix());
    const Vec4f c = Mat4::transform(projectionView, {point.x, point.y, point.z, 1});
    if (c.w < 0) return {};
    const float u = (c.x / c.w * 0.5f + 0.5f) * (scaleXByAspect ? aspect_ : 1.0f);
    return Vec2f{u, c.y / c.w * 0.5f + 0.5f};
}

Vec3f CameraPose::screenToGround(Vec2f screen) const {
    const Mat4 projection = projectionMatrix(ConversionNear, ConversionFar);
    const Mat4 view = viewMatrix();
    if (!lookAtActive_) {
        const float horizonV = horizonRow(Mat4::multiply(projection, view), *this);
        if (horizonV > screen.y) screen.y = horizonV + HorizonMargin;
    }
    const Vec2f ground = groundOfRay(Mat4::inverse(projection), Mat4::inverse(view), position_, screen);
    return {ground.x, 0, ground.y};
}

void CameraPose::screenToGroundBatch(const Mat4& projection, const Mat4& view, const CameraPose& pose,
                                     GroundRayCache& cache, u32 count, const Vec2f* points, Vec2f* out) {
    if (!cache.filled) {
        cache.inverseProjection = Mat4::inverse(projection);
        cache.inverseView = Mat4::inverse(view);
        if (!pose.lookAtActive_) cache.horizonV = horizonRow(Mat4::multiply(projection, view), pose);
        cache.filled = true;
    }
    for (u32 i = 0; i < count; ++i) {
        Vec2f screen = points[i];
        if (!pose.lookAtActive_ && cache.horizonV > screen.y) screen.y = cache.horizonV + HorizonMargin;
        out[i] = groundOfRay(cache.inverseProjection, cache.inverseView, pose.position_, screen);
    }
}

float CameraPose::screenHeightOf(Vec3f point, float height) const {
    return worldToScreen(false, point).y - worldToScreen(false, point + Vec3f{0, height, 0}).y;
}

float CameraPose::heightAtScreenY(Vec2f screen, float groundX, float groundZ) const {
    const float foot = worldToScreen(false, {groundX, 0, groundZ}).y;
    const float metre = worldToScreen(false, {groundX, 1, groundZ}).y;
    return (screen.y - foot) / (metre - foot);
}

float CameraPose::screenAngleAt(float x, float z) const {
    const Vec2f seen = worldToScreen(false, {x, 0, z});
    const Vec3f bottom = screenToGround({seen.x, 1.0f});
    return -QuarterTurn - std::atan2(bottom.z - z, bottom.x - x);
}

void CameraPose::interpolate(const CameraPose& a, const CameraPose& b, float t) {
    const CameraKey blended = CameraKey::interpolate(keyOf(a), keyOf(b), t);
    position_ = blended.position;
    horizontalAngle_ = blended.horizontalAngle;
    verticalAngle_ = blended.verticalAngle;
    rollAngle_ = blended.rollAngle;
    fov_ = blended.fov;
}
