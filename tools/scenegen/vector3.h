// vector3.h -- double-precision vector arithmetic for building the scene's geometry
#pragma once

#include <cmath>

// Holds a point or direction by value, with free inline functions that return new vectors; only +=
// changes its operand.
struct V3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline V3 operator+(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator-(const V3& a) { return {-a.x, -a.y, -a.z}; }
inline V3 operator*(const V3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline V3 operator*(double k, const V3& a) { return a * k; }
inline V3& operator+=(V3& a, const V3& b) { a = a + b; return a; }
inline double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed: x cross y gives z, and swapping the operands flips the sign.
inline V3 Cross(const V3& a, const V3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const V3& a) { return std::sqrt(Dot(a, a)); }
inline V3 Normalized(const V3& a)
{
    // A zero vector comes back unchanged instead of being divided by zero, so the result is not
    // always of unit length.
    const double len = Length(a);
    return len > 0.0 ? a * (1.0 / len) : a;
}
// t is not clamped; values outside 0..1 extrapolate.
inline V3 Lerp(const V3& a, const V3& b, double t) { return a + (b - a) * t; }

constexpr double kPi = 3.14159265358979323846;
