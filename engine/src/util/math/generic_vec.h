#pragma once
// Plain 2-, 3- and 4-component vectors: tightly packed, trivially copyable, handed to shaders and
// written into vertex buffers as they are. Arithmetic is component-wise; a scalar applies to every
// component.

namespace GenericVec {

template <class T>
struct Vec2 {
    T x{};
    T y{};

    constexpr Vec2& operator+=(const Vec2& o) { x += o.x, y += o.y; return *this; }
    constexpr Vec2& operator-=(const Vec2& o) { x -= o.x, y -= o.y; return *this; }
    constexpr Vec2& operator*=(const Vec2& o) { x *= o.x, y *= o.y; return *this; }
    constexpr Vec2& operator/=(const Vec2& o) { x /= o.x, y /= o.y; return *this; }
    constexpr Vec2& operator*=(T s) { x *= s, y *= s; return *this; }
    constexpr Vec2& operator/=(T s) { x /= s, y /= s; return *this; }

    friend constexpr Vec2 operator+(Vec2 a, const Vec2& b) { return a += b; }
    friend constexpr Vec2 operator-(Vec2 a, const Vec2& b) { return a -= b; }
    friend constexpr Vec2 operator*(Vec2 a, const Vec2& b) { return a *= b; }
    friend constexpr Vec2 operator/(Vec2 a, const Vec2& b) { return a /= b; }
    friend constexpr Vec2 operator*(Vec2 a, T s) { return a *= s; }
    friend constexpr Vec2 operator*(T s, Vec2 a) { return a *= s; }
    friend constexpr Vec2 operator/(Vec2 a, T s) { return a /= s; }
    friend constexpr Vec2 operator-(const Vec2& a) { return {-a.x, -a.y}; }
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

template <class T>
struct Vec3 {
    T x{};
    T y{};
    T z{};

    constexpr Vec3& operator+=(const Vec3& o) { x += o.x, y += o.y, z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x, y -= o.y, z -= o.z; return *this; }
    constexpr Vec3& operator*=(const Vec3& o) { x *= o.x, y *= o.y, z *= o.z; return *this; }
    constexpr Vec3& operator/=(const Vec3& o) { x /= o.x, y /= o.y, z /= o.z; return *this; }
    constexpr Vec3& operator*=(T s) { x *= s, y *= s, z *= s; return *this; }
    constexpr Vec3& operator/=(T s) { x /= s, y /= s, z /= s; return *this; }

    friend constexpr Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
    friend constexpr Vec3 operator-(Vec3 a, const Vec3& b) { return a -= b; }
    friend constexpr Vec3 operator*(Vec3 a, const Vec3& b) { return a *= b; }
    friend constexpr Vec3 operator/(Vec3 a, const Vec3& b) { return a /= b; }
    friend constexpr Vec3 operator*(Vec3 a, T s) { return a *= s; }
    friend constexpr Vec3 operator*(T s, Vec3 a) { return a *= s; }
    friend constexpr Vec3 operator/(Vec3 a, T s) { return a /= s; }
    friend constexpr Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

template <class T>
struct Vec4 {
    T x{};
    T y{};
    T z{};
    T w{};

    constexpr Vec4& operator+=(const Vec4& o) { x += o.x, y += o.y, z += o.z, w += o.w; return *this; }
    constexpr Vec4& operator-=(const Vec4& o) { x -= o.x, y -= o.y, z -= o.z, w -= o.w; return *this; }
    constexpr Vec4& operator*=(const Vec4& o) { x *= o.x, y *= o.y, z *= o.z, w *= o.w; return *this; }
    constexpr Vec4& operator/=(const Vec4& o) { x /= o.x, y /= o.y, z /= o.z, w /= o.w; return *this; }
    constexpr Vec4& operator*=(T s) { x *= s, y *= s, z *= s, w *= s; return *this; }
    constexpr Vec4& operator/=(T s) { x /= s, y /= s, z /= s, w /= s; return *this; }

    friend constexpr Vec4 operator+(Vec4 a, const Vec4& b) { return a += b; }
    friend constexpr Vec4 operator-(Vec4 a, const Vec4& b) { return a -= b; }
    friend constexpr Vec4 operator*(Vec4 a, const Vec4& b) { return a *= b; }
    friend constexpr Vec4 operator/(Vec4 a, const Vec4& b) { return a /= b; }
    friend constexpr Vec4 operator*(Vec4 a, T s) { return a *= s; }
    friend constexpr Vec4 operator*(T s, Vec4 a) { return a *= s; }
    friend constexpr Vec4 operator/(Vec4 a, T s) { return a /= s; }
    friend constexpr Vec4 operator-(const Vec4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;
};

static_assert(sizeof(Vec2<float>) == 8 && sizeof(Vec3<float>) == 12 && sizeof(Vec4<float>) == 16,
              "vectors must stay tightly packed: they are uploaded and stored as raw floats");

}  // namespace GenericVec

// Short names for the float vectors used throughout the drawing code.
using Vec2f = GenericVec::Vec2<float>;
using Vec3f = GenericVec::Vec3<float>;
using Vec4f = GenericVec::Vec4<float>;
