/*
 * Does the vector, rotation, colour and scalar maths that needs more than a one-line formula. The
 * Lerp and Slerp functions here clamp t to 0..1 first, and the MoveTowards functions return the
 * target itself once it is in reach, so repeated steps end exactly on it. Euler multiplies three
 * AngleAxis rotations, and EulerAngles takes such a product apart again in the same order.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <cstring>

namespace moo {

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    // Vectors of length 1e-5 or less become zero instead of being divided by a tiny length.
    return m > 1e-5f ? *this / m : Vector2{};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector2 d = target - current;
    const float dist = d.Magnitude();
    // The zero test keeps a negative maxDelta from dividing by zero. From (0, 0) to (3, 4) with
    // maxDelta 1, the distance is 5 and the result (0.6, 0.8).
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = d.Magnitude();
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d / dist * maxDelta;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about z gives z = w = 0.7071.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    const Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
    const Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
    const Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
    return qy * qx * qz;
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Rotates without building a matrix; the shortcut holds only for a unit quaternion.
    const Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // b and -b are the same rotation, so flipping the sign takes the shorter arc.
    if (cosom < 0.f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1.f - t;
    float s1 = t;
    // Nearly equal rotations make sinom almost zero, so they keep the linear weights; the
    // normalising below restores unit length.
    if (cosom < 0.9995f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1.f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    Quaternion q{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const float sinX = 2.f * (w * x - y * z);
    float ex = 0.f;
    float ey = 0.f;
    float ez = 0.f;
    // With x at 90 or -90 degrees, y and z turn about the same axis, so only their combination can
    // be recovered: z is set to 0 and y takes it all. Euler(90, 30, 10) comes back as (90, 20, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.f, sinX);
        ey = std::atan2(2.f * (w * y - x * z), 1.f - 2.f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0.f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    // Negative angles move up by a full turn, so -30 reads as 330.
    auto wrap = [](float a) { return a < 0.f ? a + 360.f : a; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') return false;
    const std::size_t len = std::strlen(text + 1);
    // The length is checked before any digit is read, and out is written only after all digits
    // pass.
    if (len != 6 && len != 8) return false;
    // Alpha stays 255 when the text has only six digits.
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < len / 2; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[1 + i * 2 + static_cast<std::size_t>(k)];
            unsigned d = 0;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            // Two digits make one byte: "80" gives 8 * 16 + 0 = 128.
            v = v * 16 + d;
        }
        bytes[i] = v;
    }
    out = FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                    static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
    return true;
}

namespace Mathf {

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

bool Approximately(float a, float b) {
    // The tolerance is relative above magnitude 1, about 0.001 at 1000, and a fixed 1e-6 below it.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

int RoundToInt(double v) {
    // nearbyint follows the current rounding mode; the default is to-nearest-even.
    const int saved = std::fegetround();
    if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    if (saved != FE_TONEAREST) std::fesetround(saved);
    return static_cast<int>(r);
}

int RoundToInt(float v) { return RoundToInt(static_cast<double>(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

float Repeat(float t, float length) {
    if (length <= 0.f) return 0.f;
    // floor makes negative t wrap upwards: t = -1 with length 5 gives -1 + 5 = 4. The clamp
    // catches rounding errors.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    // Folds a cycle of twice the length: t = 7 with length 5 gives 5 - 2 = 3.
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

}  // namespace Mathf
}  // namespace moo
