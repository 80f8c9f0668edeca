/*
 * Supplies the value types and scalar helpers for game maths, all inline, with no shared state.
 * The scalar functions in Mathf sit at the bottom: the vector, colour and quaternion types use
 * them for clamping, signs and unit conversion. Quaternion builds rotations from angles and turns
 * vectors. Matrix4x4::TRS combines such a rotation with a translation and a scale into one
 * transform, which the Multiply methods then apply to points or directions. Angles cross the
 * public interface in degrees and become radians only inside. Degenerate input, such as a
 * zero-length vector or a singular matrix, mostly yields a fixed fallback value instead of a
 * division by zero.
 */
#pragma once
// Small value types for positions, rotations and colours, in a left-handed frame
// (x right, y up, z forward into the screen), as the play field expects.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, a denormal; far too small to serve as a general comparison
// tolerance.
inline constexpr float Epsilon = 1.401298e-45f;
inline float Clamp(float v, float lo, float hi) {
    // The low bound is tested first, so with lo > hi a value below lo gives lo. A NaN fails both
    // comparisons and passes through unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    // Because t is clamped, the result stays between the end points: Lerp(10, 20, 1.5) gives 20,
    // where LerpUnclamped gives 25.
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. Descending ranges work too: InverseLerp(10,
    // 0, 2.5) is -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative, about one millionth of the larger magnitude: near 1000 a gap
    // below 0.001 counts as equal. The Epsilon term keeps the tolerance above zero, without which
    // 0 and 0 would fail the strict comparison. Zero against a small value such as 1e-7 is still
    // unequal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself when it is within reach prevents overshoot and lets callers test
    // for arrival with ==. A negative maxDelta steps away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Repeat(float t, float length) {
    // Using floor rather than fmod keeps negative input in range: Repeat(-1, 3) is -1 - (-1 * 3) =
    // 2. The clamp catches rounding that lands just outside the range, so a result equal to length
    // is possible. The length must be positive.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave with period 2 * length. For t = 5 and length = 3, Repeat leaves 5, and 3 -
    // |5 - 3| gives 1, on the way back down.
    return length - std::fabs(t - length);
}
inline int RoundToInt(float v) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The value must fit in an int, here and in the two functions below, as the cast is undefined
    // otherwise.
    return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v) {
    // The floor matters for negatives: -1.5 gives -2, where a bare cast would truncate to -1.
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
inline float Sign(float v) {
    // Zero counts as positive, so the result is never 0. Vector2::SignedAngle relies on this,
    // since a factor of 0 would erase a 180 degree angle.
    return v >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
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
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors no longer than 1e-5 become zero instead of being divided by a tiny length, so
        // callers can't assume that the result has length 1.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector2 from, Vector2 to) {
        float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine of nearly parallel vectors slightly past 1 or -1, where
        // acos returns NaN; the clamp prevents that. The inputs need not be normalised, as d holds
        // the product of their lengths.
        return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the z part of the cross product: from (1, 0) to (0, 1) it is 1,
        // giving +90, and the reverse gives -90. Exactly opposite directions have a cross product
        // of 0 and give +180.
        float s = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * s;
    }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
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
    // Also implicit, and it drops z silently. The left operand picks the type of a mixed sum:
    // Vector2 + Vector3 converts the right side and yields a Vector2, while Vector3 + Vector2
    // keeps z.
    constexpr operator Vector2() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Order matters, as swapping a and b negates the result. With these axes, Cross(right, up)
        // is forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The test for m == 0 matters when maxDelta is negative, because the first test then fails
        // and d / m would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static float Angle(Vector3 from, Vector3 to) {
        float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// RGBA in 0..1 floats.
struct Color {
    // Alpha starts at 1, so a default Color is opaque black, unlike clear().
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // The arithmetic operators treat alpha like the other channels and do not clamp. Halving white
    // gives alpha 0.5 as well, and white minus white has alpha 0; use WithAlpha to set the opacity
    // separately.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// 8-bit RGBA.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c) {
        // Clamping first stops out-of-range channels from wrapping in the cast to a byte. Rounding
        // to nearest, with halves away from zero, turns 0.5 (127.5) into 128 and lets bytes
        // survive a trip through ToColor and back.
        auto q = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // Products apply right to left: (a * b) * v equals a * (b * v), so b turns the vector first.
    // Swapping the operands generally gives a different rotation.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Assumes a unit quaternion; other lengths distort the vector as well as turning it.
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = q v q^-1, expanded.
        float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
        float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        // A quaternion stores the sine and cosine of half the angle. For 90 degrees about up, h is
        // 45 degrees and the result is about (0, 0.707, 0, 0.707), which turns forward into right.
        // A zero axis leaves x, y and z at 0, so vectors are not turned.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation about z, then x, then y (degrees), the usual order for Euler angles in a game.
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 eulerAngles() const {
        // Inverse of Euler() above (y-x-z order); angles in 0..360.
        float sinx = 2.0f * (w * x - y * z);
        float ex, ey, ez;
        // Near a pitch of ±90 degrees, yaw and roll turn about the same axis and can't be told
        // apart. Roll is then set to 0 and yaw carries the whole turn: Euler(90, 30, 10) reads
        // back as about (90, 20, 0). The threshold takes effect within roughly 0.26 degrees of the
        // pole, and also keeps asin within its domain.
        if (std::fabs(sinx) >= 0.99999f) {
            ex = std::copysign(Mathf::PI / 2, sinx);
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0.0f;
        } else {
            ex = std::asin(sinx);
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        }
        auto wrap = [](float rad) {
            float d = rad * Mathf::Rad2Deg;
            d = std::fmod(d, 360.0f);
            // fmod keeps the sign of its input, so negative angles are shifted by a full turn: -30
            // becomes 330. Compare angles with this in mind, as a small negative pitch reads back
            // near 360.
            if (d < 0) d += 360.0f;
            return d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    // This is the conjugate, which equals the inverse only for unit quaternions; normalise first
    // if the length may have drifted.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quaternion normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
        float d = Dot(a, b);
        // q and -q are the same rotation, so flipping b when the dot product is negative makes the
        // blend take the shorter arc.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(th) approaches 0 and the division below would lose
        // precision or fail. A straight blend, normalised again, is close enough here; the cut-off
        // corresponds to rotations about 3.6 degrees apart.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        }
        float th = std::acos(d), s = std::sin(th);
        // The weights keep the turning speed constant and the result at unit length. For rotations
        // 90 degrees apart, th is 45 degrees, and at t = 0.5 both weights are 0.383 / 0.707, about
        // 0.54.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value makes q and -q count as equal, and the cap at 1 keeps acos within its
        // domain. The dot product is the cosine of half the angle, hence the doubling below.
        // Differences under about 0.16 degrees are reported as 0.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
};

// Column-major 4x4 matrix; m[col*4+row].
struct Matrix4x4 {
    // Starts as the identity; Inverse returns an untouched matrix as its singular fallback and
    // depends on this default.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 identity() { return {}; }
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    // With column vectors, (a * b) * v equals a * (b * v), so the right-hand matrix acts first.
    // The sum goes into a separate result, so m = m * m is fine.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    Vector4 operator*(Vector4 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
                at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
    }
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1};
        // Projection matrices can produce a w other than 1, and the division brings the point back
        // to ordinary coordinates. With w = 0 there is no finite point, and the undivided values
        // are returned.
        if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w, r.z / r.w};
        return {r.x, r.y, r.z};
    }
    // Ignores w, which is enough for affine matrices such as those from TRS; a projection needs
    // MultiplyPoint.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1};
        return {r.x, r.y, r.z};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        // With w = 0 the translation column drops out, so directions are rotated and scaled but
        // not moved.
        Vector4 r = (*this) * Vector4{v.x, v.y, v.z, 0};
        return {r.x, r.y, r.z};
    }
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        Matrix4x4 r;
        // Each column is the image of one axis, scaled first and then rotated; the translation
        // fills the last column. A point is therefore scaled, rotated and moved in that order:
        // with scale 2, no rotation and t = (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
        Vector3 cx = q * Vector3{s.x, 0, 0}, cy = q * Vector3{0, s.y, 0}, cz = q * Vector3{0, 0, s.z};
        r.at(0, 0) = cx.x;
        r.at(1, 0) = cx.y;
        r.at(2, 0) = cx.z;
        r.at(3, 0) = 0;
        r.at(0, 1) = cy.x;
        r.at(1, 1) = cy.y;
        r.at(2, 1) = cy.z;
        r.at(3, 1) = 0;
        r.at(0, 2) = cz.x;
        r.at(1, 2) = cz.y;
        r.at(2, 2) = cz.z;
        r.at(3, 2) = 0;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        r.at(3, 3) = 1;
        return r;
    }
    // General inverse (cofactors); a singular matrix gives the identity.
    Matrix4x4 Inverse() const {
        const float* a = m;
        float inv[16];
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Reuses the cofactors above, expanding the determinant along the first column.
        float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        Matrix4x4 r;
        // The limit is absolute and the determinant shrinks with the cube of a uniform scale, so a
        // scale below about 2e-7 also counts as singular. Callers get no signal besides the
        // identity.
        if (std::fabs(det) < 1e-20f) return r;
        for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
        return r;
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border between
    // two adjacent rectangles belongs to one of them. A zero or negative size contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;
    // The direction is not normalised here, so d counts multiples of its length; it is a distance
    // only for a unit direction.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;  // plane: dot(normal, p) + distance = 0
    Plane() = default;
    // Members initialise in declaration order, so normal must stay declared before distance, which
    // reads the normalised value. A normal of (0, 2, 0) through (0, 3, 0) gives normal (0, 1, 0)
    // and distance -3.
    Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
    // Distance along the ray to the plane; false when parallel or behind the origin.
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-8f) {
            enter = 0;
            return false;
        }
        // Solves the plane equation for origin + direction * enter. From (0, 10, 0) along (0, -2,
        // 0) to the default plane, -10 / -2 gives 5, which is the argument GetPoint takes. A hit
        // behind the origin still writes its negative value, and an origin on the plane gives 0
        // and false.
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace engine
