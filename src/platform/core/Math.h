/*
 * Defines plain value types for 2D and 3D vectors, rotations and colours, with small operations
 * inline and longer ones only declared. Operators such as + return a new value, while the compound
 * assignments change their object and return it for chaining. Mathf stands after the types, so
 * members whose bodies need its helpers are defined elsewhere, where both are visible. Angles go
 * in and out in degrees, while the trigonometry inside works in radians.
 */
#pragma once
// Small value types of the engine: vectors, colours, rotations and scalar helpers.

#include <cmath>
#include <cstdint>

namespace moo {

struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: zero gives infinite or NaN components, so test the length first
    // as Normalized does.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; enough for comparing distances when the limit is squared too: within
    // 5 means at most 25.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const;
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    static constexpr Vector2 Zero() { return {0.f, 0.f}; }
    static constexpr Vector2 One() { return {1.f, 1.f}; }
    static constexpr Vector2 Up() { return {0.f, 1.f}; }
    static constexpr Vector2 Right() { return {1.f, 0.f}; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.f) : x(xValue), y(yValue), z(zValue) {}
    // Lets a Vector2 go wherever a Vector3 is expected, with z = 0; the way back is explicit,
    // through XY(), because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit as in every 2D engine

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const;
    // Multiplies component by component, unlike Dot, which sums the products: (1, 2, 3) and (4, 5,
    // 6) give (4, 10, 18) here and 32 there.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and order matters: Right x Up gives Forward, Up x Right gives
    // its negative.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static constexpr Vector3 Zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 One() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 Up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vector3 Right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vector3 Forward() { return {0.f, 0.f, 1.f}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Unit quaternion; Euler angles in degrees, applied z, then x, then y.
struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Shortest-way interpolation.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    // Not commutative: in a * b, b turns first and a after it.
    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    // Flipping the vector part undoes the turn only at unit length; no division by the squared
    // length is done.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Vector3 EulerAngles() const;
    /// Rotation about the depth axis in degrees, for the 2D view.
    float ZAngle() const { return EulerAngles().z; }
    // Compares the four numbers, so q and -q count as different though they turn a vector the same
    // way.
    bool operator==(const Quaternion&) const = default;
};

struct Color {
    // Channels default to opaque white, the neutral value when colours are multiplied.
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t);
    /// Parses "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
    static bool FromHex(const char* text, Color& out);
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    // Transparent black, so fading White() to it also darkens: halfway is (0.5, 0.5, 0.5, 0.5).
    // WithAlpha(0) keeps the colour.
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
};

namespace Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;

// lo must not exceed hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Lets t run past the ends: from 0 to 10 with t = 1.5 this gives 15, while Lerp stops at 10.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The opposite of Lerp: where v lies between a and b, held to 0..1; 15 between 10 and 20 gives
// 0.5, and equal a and b give 0.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Sign(float v);
bool Approximately(float a, float b);
/// Nearest integer, exact halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int RoundToInt(float v);
int RoundToInt(double v);
// Rounds towards minus infinity, so -1.5 gives -2 where a plain cast gives -1.
int FloorToInt(float v);
int CeilToInt(float v);
/// Repeats t inside [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);

}  // namespace Mathf

}  // namespace moo
