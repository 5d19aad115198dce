#include "util/math/mat4.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "util/math/vec.h"

namespace {

float* column(Mat4& matrix, int index) {
    return matrix.m + 4 * index;
}

const float* column(const Mat4& matrix, int index) {
    return matrix.m + 4 * index;
}

// out = a * ka + b * kb, column-wise; out may alias neither a nor b, so the callers copy first.
void combine(float* out, const float* a, float ka, const float* b, float kb) {
    for (int i = 0; i < 4; ++i) out[i] = a[i] * ka + b[i] * kb;
}

// Post-multiplies the 3x3 rotation whose columns are r0, r1, r2: only columns 0 to 2 change.
void multiplyRotation(Mat4& matrix, Vec3f r0, Vec3f r1, Vec3f r2) {
    float c0[4], c1[4], c2[4];
    std::memcpy(c0, column(matrix, 0), sizeof c0);
    std::memcpy(c1, column(matrix, 1), sizeof c1);
    std::memcpy(c2, column(matrix, 2), sizeof c2);
    const Vec3f rotation[3] = {r0, r1, r2};
    for (int j = 0; j < 3; ++j) {
        float* out = column(matrix, j);
        const Vec3f r = rotation[j];
        for (int i = 0; i < 4; ++i) out[i] = c0[i] * r.x + c1[i] * r.y + c2[i] * r.z;
    }
}

float dot3(Vec3f a, Vec3f b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

Mat4 Mat4::identity() {
    return identityMatrix;
}

void Mat4::setIdentity(Mat4& matrix) {
    matrix = identityMatrix;
}

Mat4 Mat4::multiply(const Mat4& p, const Mat4& q) {
    Mat4 result;
    for (int j = 0; j < 4; ++j) {
        float* out = column(result, j);
        for (int k = 0; k < 4; ++k) {
            const float factor = q.m[4 * j + k];
            const float* in = column(p, k);
            for (int i = 0; i < 4; ++i) out[i] += in[i] * factor;
        }
    }
    return result;
}

void Mat4::multiplyInPlace(Mat4& matrix, const Mat4& q) {
    matrix = multiply(matrix, q);
}

Vec4f Mat4::transform(const Mat4& matrix, Vec4f v) {
    const float* a = matrix.m;
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z + a[12] * v.w, a[1] * v.x + a[5] * v.y + a[9] * v.z + a[13] * v.w,
            a[2] * v.x + a[6] * v.y + a[10] * v.z + a[14] * v.w, a[3] * v.x + a[7] * v.y + a[11] * v.z + a[15] * v.w};
}

Vec2f Mat4::transformPoint(const Mat4& matrix, Vec2f point) {
    const float* a = matrix.m;
    return {a[0] * point.x + a[4] * point.y + a[12], a[1] * point.x + a[5] * point.y + a[13]};
}

Mat4 Mat4::scaled(const Mat4& matrix, float factor) {
    Mat4 result = matrix;
    for (float& value : result.m) value *= factor;
    return result;
}

Mat4 Mat4::sum(const Mat4& a, const Mat4& b) {
    Mat4 result = a;
    addInPlace(result, b);
    return result;
}

void Mat4::addInPlace(Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i) a.m[i] += b.m[i];
}

bool Mat4::equals(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

void Mat4::translate(Mat4& matrix, Vec3f t) {
    float* out = column(matrix, 3);
    const float *c0 = column(matrix, 0), *c1 = column(matrix, 1), *c2 = column(matrix, 2);
    for (int i = 0; i < 4; ++i) out[i] += c0[i] * t.x + c1[i] * t.y + c2[i] * t.z;
}

void Mat4::translate(Mat4& matrix, Vec2f t) {
    float* out = column(matrix, 3);
    const float *c0 = column(matrix, 0), *c1 = column(matrix, 1);
    for (int i = 0; i < 4; ++i) out[i] += c0[i] * t.x + c1[i] * t.y;
}

Mat4 Mat4::translation(Vec2f t) {
    Mat4 result = identityMatrix;
    translate(result, t);
    return result;
}

void Mat4::rotate(Mat4& matrix, float angle, Vec3f axis) {
    const Vec3f n = vec::normalize3(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f - c;
    const float x = n.x, y = n.y, z = n.z;
    multiplyRotation(matrix, {k * x * x + c, k * x * y + s * z, k * x * z - s * y},
                     {k * x * y - s * z, k * y * y + c, k * y * z + s * x},
                     {k * x * z + s * y, k * y * z - s * x, k * z * z + c});
}

void Mat4::rotateX(Mat4& matrix, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    float c1[4], c2[4];
    std::memcpy(c1, column(matrix, 1), sizeof c1);
    std::memcpy(c2, column(matrix, 2), sizeof c2);
    combine(column(matrix, 1), c1, c, c2, s);
    combine(column(matrix, 2), c2, c, c1, -s);
}

void Mat4::rotateY(Mat4& matrix, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    float c0[4], c2[4];
    std::memcpy(c0, column(matrix, 0), sizeof c0);
    std::memcpy(c2, column(matrix, 2), sizeof c2);
    combine(column(matrix, 0), c0, c, c2, -s);
    combine(column(matrix, 2), c0, s, c2, c);
}

void Mat4::rotateZ(Mat4& matrix, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    float c0[4], c1[4];
    std::memcpy(c0, column(matrix, 0), sizeof c0);
    std::memcpy(c1, column(matrix, 1), sizeof c1);
    combine(column(matrix, 0), c0, c, c1, s);
    combine(column(matrix, 1), c1, c, c0, -s);
}

void Mat4::rotateQuat(Mat4& matrix, Vec4f q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    multiplyRotation(matrix, {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
                     {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
                     {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)});
}

void Mat4::scale(Mat4& matrix, Vec3f s) {
    const float factors[3] = {s.x, s.y, s.z};
    for (int j = 0; j < 3; ++j) {
        float* out = column(matrix, j);
        for (int i = 0; i < 4; ++i) out[i] *= factors[j];
    }
}

void Mat4::scale(Mat4& matrix, Vec2f s) {
    const float factors[2] = {s.x, s.y};
    for (int j = 0; j < 2; ++j) {
        float* out = column(matrix, j);
        for (int i = 0; i < 4; ++i) out[i] *= factors[j];
    }
}

void Mat4::centerQuad(Mat4& matrix) {
    translate(matrix, Vec3f{-0.5f, 0.0f, -0.5f});
}

void Mat4::centerQuad2d(Mat4& matrix) {
    translate(matrix, Vec3f{-0.5f, -0.5f, 0.0f});
}

Mat4 Mat4::translateScale(Vec2f position, Vec2f size) {
    Mat4 result = identityMatrix;
    translate(result, position);
    scale(result, size);
    return result;
}

Mat4 Mat4::translateRotateScale(Vec2f position, Vec2f scaleFactors, Vec2f pivot, float angle) {
    Mat4 result = identityMatrix;
    translate(result, position);
    rotateZ(result, angle);
    scale(result, scaleFactors);
    translate(result, -pivot);
    return result;
}

Mat4 Mat4::perspective(float fovy, float aspect, float near, float far) {
    const float t = std::tan(fovy / 2.0f);
    Mat4 result;
    result.m[0] = 1.0f / (aspect * t);
    result.m[5] = 1.0f / t;
    result.m[10] = -(far + near) / (far - near);
    result.m[11] = -1.0f;
    result.m[14] = -(2.0f * far * near) / (far - near);
    return result;
}

Mat4 Mat4::ortho(float left, float right, float bottom, float top) {
    return ortho(left, right, bottom, top, -1.0f, 1.0f);
}

// The offsets are written as (-a - b) rather than -(a + b): for a symmetric range that gives +0
// instead of -0, and Mat4::equals tells the two apart.
Mat4 Mat4::ortho(float left, float right, float bottom, float top, float near, float far) {
    Mat4 result = identityMatrix;
    result.m[0] = 2.0f / (right - left);
    result.m[5] = 2.0f / (top - bottom);
    result.m[10] = -2.0f / (far - near);
    result.m[12] = (-right - left) / (right - left);
    result.m[13] = (-top - bottom) / (top - bottom);
    result.m[14] = (-far - near) / (far - near);
    return result;
}

Mat4 Mat4::frustum(float left, float right, float bottom, float top, float near, float far) {
    Mat4 result;
    result.m[0] = 2.0f * near / (right - left);
    result.m[5] = 2.0f * near / (top - bottom);
    result.m[8] = (right + left) / (right - left);
    result.m[9] = (top + bottom) / (top - bottom);
    result.m[10] = -(far + near) / (far - near);
    result.m[11] = -1.0f;
    result.m[14] = -(2.0f * far * near) / (far - near);
    return result;
}

Mat4 Mat4::lookAt(Vec3f eye, Vec3f center, Vec3f up) {
    const Vec3f f = vec::normalize3(center - eye);
    const Vec3f s = vec::normalize3(vec::cross3(f, up));
    const Vec3f u = vec::cross3(s, f);
    return {s.x,           u.x,           -f.x,         0.0f,  //
            s.y,           u.y,           -f.y,         0.0f,  //
            s.z,           u.z,           -f.z,         0.0f,  //
            -dot3(s, eye), -dot3(u, eye), dot3(f, eye), 1.0f};
}

Mat4 Mat4::inverse(const Mat4& matrix) {
    // a(r, c): row r, column c. Cofactors from the 2x2 sub-determinants of rows 0-1 (s) and rows
    // 2-3 (c).
    const auto a = [&](int r, int c) { return matrix.m[4 * c + r]; };
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);

    Mat4 adj;
    const auto b = [&](int r, int c) -> float& { return adj.m[4 * c + r]; };
    b(0, 0) = a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3;
    b(0, 1) = -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3;
    b(0, 2) = a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3;
    b(0, 3) = -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3;
    b(1, 0) = -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1;
    b(1, 1) = a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1;
    b(1, 2) = -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1;
    b(1, 3) = a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1;
    b(2, 0) = a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0;
    b(2, 1) = -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0;
    b(2, 2) = a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0;
    b(2, 3) = -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0;
    b(3, 0) = -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0;
    b(3, 1) = a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0;
    b(3, 2) = -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0;
    b(3, 3) = a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0;

    const float determinant = a(0, 0) * b(0, 0) + a(0, 1) * b(1, 0) + a(0, 2) * b(2, 0) + a(0, 3) * b(3, 0);
    return scaled(adj, 1.0f / determinant);
}

void Mat4::invertInPlace(Mat4& matrix) {
    matrix = inverse(matrix);
}

Mat4 Mat4::viewportRect(int x, int y, int width, int height, Vec2f point, Vec2f viewSize) {
    Mat4 result = identityMatrix;
    if (!(viewSize.x > 0 && viewSize.y > 0)) return result;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    result.m[0] = w / viewSize.x;
    result.m[5] = h / viewSize.y;
    result.m[12] = (w - 2.0f * (point.x - static_cast<float>(x))) / viewSize.x;
    result.m[13] = (h - 2.0f * (point.y - static_cast<float>(y))) / viewSize.y;
    return result;
}

std::string Mat4::toText(const Mat4& matrix) {
    std::string text = "[";
    for (int row = 0; row < 4; ++row) {
        if (row > 0) text += ";\n";
        for (int col = 0; col < 4; ++col) {
            if (col > 0) text += ", ";
            fmt::format_to(std::back_inserter(text), "{:.5f}", matrix.at(row, col));
        }
    }
    text += "]";
    return text;
}
