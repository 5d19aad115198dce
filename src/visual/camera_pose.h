#pragma once
// The virtual camera of every 3D view: where it stands and looks, how wide it sees, its view and
// projection matrices and the conversions between world points, normalised screen points and
// ground points.
//
// Conventions: metres, y up, the ground is y = 0. Yaw ψ (horizontal angle) and pitch θ (vertical
// angle) look along (cos θ cos ψ, sin θ, cos θ sin ψ): yaw 0 along +x, yaw π/2 along +z, a negative
// pitch down. Normalised screen points run from (0, 0) at the top-left of the camera image to
// (1, 1) at its bottom-right; "scaled by aspect" results run u from 0 to the aspect instead.
// Stored poses, calibration results and every caller depend on these conventions.

#include <string>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/optional.h"
#include "util/types.h"

namespace ojson {
class Object;
}

// What the batch conversion keeps between calls for one pair of matrices and one pose. A new
// point set starts with a fresh cache.
struct GroundRayCache {
    Mat4 inverseProjection;
    Mat4 inverseView;
    float horizonV = 0;  // normalised v of the ground point 5000 m ahead
    bool filled = false;
};

class CameraPose {
public:
    // Pitch limit: the camera never looks up, and never straight down (π/2 − 0.001).
    static constexpr float MinVerticalAngle = -1.5697963f;
    static constexpr float MinFov = 0.01f;
    static constexpr float MaxFov = 3.1415927f;
    static constexpr float DefaultFov = 0.62831855f;  // π/5, 36 degrees

    CameraPose() = default;

    // ---- fields; the setters keep the invariants, assign, interpolate and fromJson do not ----

    void setPosition(Vec3f position) { position_ = position; }
    Vec3f position() const { return position_; }
    // Reduced modulo 2π keeping the sign of the argument; switches look-at off.
    void setHorizontalAngle(float angle);
    float horizontalAngle() const { return horizontalAngle_; }
    // Clamped to [MinVerticalAngle, 0]; switches look-at off.
    void setVerticalAngle(float angle);
    float verticalAngle() const { return verticalAngle_; }
    // Stored unchanged; switches look-at off.
    void setRollAngle(float angle);
    float rollAngle() const { return rollAngle_; }
    // Looks at the target until an angle setter is called.
    void setLookAt(Vec3f target);
    Vec3f lookAtTarget() const { return lookAtTarget_; }
    bool lookAtActive() const { return lookAtActive_; }
    // Clamped to [MinFov, MaxFov].
    void setFov(float fov);
    float fov() const { return fov_; }
    // Image width over height, unchecked.
    void setAspectRatio(float aspect) { aspect_ = aspect; }
    float aspectRatio() const { return aspect_; }

    // For holders that expose their pose.
    CameraPose& pose() { return *this; }
    const CameraPose& pose() const { return *this; }

    // Copies position, angles and fov unclamped; keeps aspect and target; look-at off.
    void assign(const CameraPose& other);
    // Copies every field (the target only when other looks at it), then applies the setters with
    // other's values: the result is wrapped and clamped, and look-at is off.
    void setFrom(const CameraPose& other);
    // Moves along the yaw direction on the ground (y unchanged).
    void moveForward(float distance);
    // Moves to the side, a quarter turn from the yaw direction.
    void moveSideways(float distance);

    // ---- matrices ----

    Mat4 viewMatrixFromAngles() const;
    // Looks at the target when look-at is on, else the view from the angles.
    Mat4 viewMatrix() const;
    // The perspective of the negated fov: the image turned half a turn, so that u grows to the
    // right and v downwards.
    Mat4 projectionMatrix(float near, float far) const;
    // The part of the image centred at (0.5 + shiftX, 0.5 + shiftY) with width and height 1/zoom;
    // equal to projectionMatrix at zoom 1 without shift.
    Mat4 offAxisProjection(float zoom, float shiftX, float shiftY, float near, float far) const;

    // ---- conversions (each builds its own projection with near 1 and far 350) ----

    // Normalised screen point of a world point, u scaled by the aspect when asked. Points behind
    // the camera are NOT rejected: they come out mirrored through the image centre. Callers that
    // may see such points use worldToScreenIfVisible.
    Vec2f worldToScreen(bool scaleXByAspect, Vec3f point) const;
    // Empty for a point behind the camera (clip w below 0).
    Optional<Vec2f> worldToScreenIfVisible(bool scaleXByAspect, Vec3f point) const;
    // Ground point (x, 0, z) seen at a normalised screen point. With look-at off, points above the
    // horizon are moved just below it, so they meet the ground far ahead and never behind.
    Vec3f screenToGround(Vec2f screen) const;
    // (x, z) of the ground point of every screen point, inverting the matrices once per cache.
    static void screenToGroundBatch(const Mat4& projection, const Mat4& view, const CameraPose& pose,
                                    GroundRayCache& cache, u32 count, const Vec2f* points, Vec2f* out);
    // Normalised image height of a vertical segment standing at point; positive when its top is
    // higher in the image than its foot.
    float screenHeightOf(Vec3f point, float height) const;
    // Height in metres above the ground point whose image lies at row screen.y, taking the image
    // height of one metre as constant along the vertical. screen.x is not used.
    float heightAtScreenY(Vec2f screen, float groundX, float groundZ) const;
    // Yaw that turns an object standing at (x, 0, z) towards the bottom edge of the image.
    float screenAngleAt(float x, float z) const;

    // Position, angles and fov between a and b (t not limited to [0, 1]); aspect and look-at of
    // this pose stay. The directions are blended as vectors, as camera keys are.
    void interpolate(const CameraPose& a, const CameraPose& b, float t);

    // "CameraPose(pos=(x, y, z) angles=yaw pitch roll fov=f)", floats in their shortest form.
    std::string toString() const;
    // Writes "position" (text), "horizontal_angle", "vertical_angle", "roll_angle" and "fov".
    void toJson(ojson::Object& object) const;
    // Reads the keys in that order into the fields, unclamped; false at the first key that is
    // missing or unreadable, the fields read before it keeping their new values. Never raises.
    bool fromJson(const ojson::Object& object);

private:
    Vec3f position_;
    float horizontalAngle_ = 0;
    float verticalAngle_ = 0;
    float rollAngle_ = 0;
    float fov_ = DefaultFov;
    float aspect_ = 1;
    Vec3f lookAtTarget_;
    bool lookAtActive_ = false;
};
