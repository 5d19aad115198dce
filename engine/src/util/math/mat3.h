#pragma once
// 3x3 single-precision matrix, column-major like Mat4 (row r, column c at 3c + r).

#include "util/math/generic_vec.h"

struct Mat3 {
    float m[9]{};

    // matrix * v
    static constexpr Vec3f transform(const Mat3& matrix, Vec3f v) {
        const float* a = matrix.m;
        return {a[0] * v.x + a[3] * v.y + a[6] * v.z, a[1] * v.x + a[4] * v.y + a[7] * v.z,
                a[2] * v.x + a[5] * v.y + a[8] * v.z};
    }
};
