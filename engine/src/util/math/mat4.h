#pragma once
// The 4x4 single-precision matrix of the renderer, the widget layer and the 3-D scene.
//
// Column-major: row r, column c is element 4c + r, exactly the layout of a GLSL mat4, so the 64
// bytes are uploaded as they are. Points are column vectors multiplied from the right
// (v' = M * v), so A * B applies B first. Builders that take a matrix multiply their factor on its
// right in place (M = M * F) and touch only the columns the factor changes; the free builders
// return a new matrix. Angles are radians.
//
// Nothing here reports errors: degenerate input (zero axis, near == far, equal bounds, a singular
// matrix to invert) yields non-finite elements, which callers avoid.

#include <string>

#include "util/math/generic_vec.h"

struct alignas(16) Mat4 {
    float m[16];

    // The zero matrix.
    constexpr Mat4() : m{} {}
    // Sixteen values in storage order: column 0 first.
    constexpr Mat4(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
                   float m9, float m10, float m11, float m12, float m13, float m14, float m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

    constexpr float& operator[](int index) { return m[index]; }
    constexpr float operator[](int index) const { return m[index]; }
    constexpr float& at(int row, int column) { return m[4 * column + row]; }
    constexpr float at(int row, int column) const { return m[4 * column + row]; }
    float* data() { return m; }
    const float* data() const { return m; }

    static const Mat4 identityMatrix;

    static Mat4 identity();
    static void setIdentity(Mat4& matrix);

    static Mat4 multiply(const Mat4& p, const Mat4& q);
    static void multiplyInPlace(Mat4& matrix, const Mat4& q);
    static Vec4f transform(const Mat4& matrix, Vec4f v);
    // matrix * (x, y, 0, 1); x and y of the result, without a perspective divide.
    static Vec2f transformPoint(const Mat4& matrix, Vec2f point);
    static Mat4 scaled(const Mat4& matrix, float factor);
    static Mat4 sum(const Mat4& a, const Mat4& b);
    static void addInPlace(Mat4& a, const Mat4& b);
    // Bitwise comparison of all 64 bytes: 0 and -0 differ, identical NaNs are equal. Callers use it
    // to detect any change of a cached transform.
    static bool equals(const Mat4& a, const Mat4& b);

    static void translate(Mat4& matrix, Vec3f t);
    static void translate(Mat4& matrix, Vec2f t);
    static Mat4 translation(Vec2f t);
    static void rotate(Mat4& matrix, float angle, Vec3f axis);
    static void rotateX(Mat4& matrix, float angle);
    static void rotateY(Mat4& matrix, float angle);
    static void rotateZ(Mat4& matrix, float angle);
    // Rotation by the quaternion (x, y, z, w), w the scalar part; not normalised first.
    static void rotateQuat(Mat4& matrix, Vec4f q);
    static void scale(Mat4& matrix, Vec3f s);
    static void scale(Mat4& matrix, Vec2f s);
    // Centres a unit quad lying in the XZ plane (the ground of the 3-D scene).
    static void centerQuad(Mat4& matrix);
    // Centres a unit quad lying in the XY plane.
    static void centerQuad2d(Mat4& matrix);

    // Places the unit quad at position with the given size: T(position) * S(size).
    static Mat4 translateScale(Vec2f position, Vec2f size);
    // T(position) * Rz(angle) * S(scale) * T(-pivot): the pivot (in unit-quad coordinates) lands on
    // position and the quad turns about it.
    static Mat4 translateRotateScale(Vec2f position, Vec2f scaleFactors, Vec2f pivot, float angle);

    // Right-handed projections with clip depth -1 to 1.
    static Mat4 perspective(float fovy, float aspect, float near, float far);
    static Mat4 ortho(float left, float right, float bottom, float top);
    static Mat4 ortho(float left, float right, float bottom, float top, float near, float far);
    static Mat4 frustum(float left, float right, float bottom, float top, float near, float far);
    // View matrix of a camera at eye looking at center; the camera looks down its -Z axis.
    static Mat4 lookAt(Vec3f eye, Vec3f center, Vec3f up);

    static Mat4 inverse(const Mat4& matrix);
    static void invertInPlace(Mat4& matrix);

    // Scale-and-offset matrix that shows the rectangle (x, y, width, height) of a view of viewSize
    // around point; the identity for an empty view.
    static Mat4 viewportRect(int x, int y, int width, int height, Vec2f point, Vec2f viewSize);

    // "[a, b, c, d;\n...]" row by row, every value with five decimals.
    static std::string toText(const Mat4& matrix);
};

inline constexpr Mat4 Mat4::identityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
