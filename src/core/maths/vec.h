/*
 * Gives two- and three-component float vectors their arithmetic, products, lengths and blends, as
 * small functions that take their operands by value and share no state. The compound operators are
 * built on the plain ones, and length and normalize on dot, so a change to one of those carries
 * through to its users. What needs a square root or a finiteness test is inline rather than
 * constexpr.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Vectors of host floats, for everything that does not have to match the console to the bit.

namespace trov {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 b) const { return {x + b.x, y + b.y}; }
    constexpr Vec2 operator-(Vec2 b) const { return {x - b.x, y - b.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, with no tolerance: 0 equals -0, and a vector that holds a NaN does not
    // equal itself.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Any index other than 0 and 1 reaches z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vec3 operator-(Vec3 b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    constexpr Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Positive when `b` points to the left of `a`.
constexpr float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Follows the right-hand rule: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1). Swapping the arguments
// flips the sign, and parallel vectors give zero.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length(Vec2 v) {
    return std::sqrt(dot(v, v));
}

inline float length(Vec3 v) {
    return std::sqrt(dot(v, v));
}

/// The unit vector along `v`; a vector without length stays as it is.
inline Vec2 normalize(Vec2 v) {
    // The test keeps a zero vector from being divided by 0, and is false for a NaN too, so either
    // comes back unchanged. (3, 4) has the squared length 25 and becomes (0.6, 0.8).
    return dot(v, v) > 0 ? v / length(v) : v;
}

inline Vec3 normalize(Vec3 v) {
    return dot(v, v) > 0 ? v / length(v) : v;
}

// `t` is not clamped: mix(2, 6, 0.25) is 3, and a `t` of 1.5 gives 8, beyond `b`.
constexpr float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

constexpr Vec2 mix(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

constexpr Vec3 mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

constexpr Vec2 mul_each(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

constexpr Vec2 div_each(Vec2 a, Vec2 b) {
    return {a.x / b.x, a.y / b.y};
}

// Each axis is chosen alone, so the result may be neither argument: (1, 5, 2) and (3, 0, 2) give
// (1, 0, 2). A NaN in `a` stays and one in `b` is dropped, since comparing with it is false.
constexpr Vec3 min_each(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

constexpr Vec3 max_each(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

inline bool is_finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace trov
