#pragma once
// Small value types shared by the whole game: vectors, colours, rotations, and
// "move towards" stepping.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec2&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr Vec2 xy() const { return {x, y}; }
};

/// Red, green, blue, alpha in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr float SqrMagnitude() const { return r * r + g * g + b * b + a * a; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

/// Two values count as equal when their squared distance is below 1e-10.
template <class V>
constexpr bool Approximately(const V& a, const V& b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

/// Steps `from` towards `to` by at most `maxStep` along a straight line, landing exactly on
/// `to` once it is within reach.
template <class V>
V MoveTowards(const V& from, const V& to, float maxStep) {
    const V delta = to - from;
    const float distance = delta.Magnitude();
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta * (maxStep / distance);
}

inline float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;

/// A rotation in three dimensions (unit quaternion).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat AxisAngle(Vec3 axis, float radians) {
        const float s = std::sin(radians / 2);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2)};
    }
    /// Euler angles in degrees, applied about z, then x, then y.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        return AxisAngle({0, 1, 0}, yDeg * kDegToRad) * AxisAngle({1, 0, 0}, xDeg * kDegToRad) *
               AxisAngle({0, 0, 1}, zDeg * kDegToRad);
    }
    /// A rotation about the screen normal only, the way 2D code turns things.
    static Quat FromAngle2D(float radians) { return AxisAngle({0, 0, 1}, radians); }

    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 Rotate(Vec3 v) const {
        // v' = v + 2w(u x v) + 2u x (u x v)
        const Vec3 u{x, y, z};
        const Vec3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z),
                     2 * (u.x * v.y - u.y * v.x)};
        return {v.x + w * t.x + (u.y * t.z - u.z * t.y), v.y + w * t.y + (u.z * t.x - u.x * t.z),
                v.z + w * t.z + (u.x * t.y - u.y * t.x)};
    }
    /// The angle about the screen normal of this rotation's local x axis.
    float Angle2D() const {
        const Vec3 fx = Rotate({1, 0, 0});
        return std::atan2(fx.y, fx.x);
    }
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
