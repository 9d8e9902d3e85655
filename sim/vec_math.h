// vec_math.h -- the few vector sums and products the flight simulation needs, in single precision
#pragma once

#include "model/geometry.h"

inline Vec3f Add(const Vec3f& a, const Vec3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3f Sub(const Vec3f& a, const Vec3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3f Scale(const Vec3f& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
inline float Dot(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length2(const Vec3f& v) { return Dot(v, v); }
inline Vec3f Cross(const Vec3f& a, const Vec3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Columns of a rigid matrix: the local axes and the position in world coordinates.
inline Vec3f AxisX(const Matrix4f& m) { return {m[0], m[1], m[2]}; }
inline Vec3f AxisY(const Matrix4f& m) { return {m[4], m[5], m[6]}; }
inline Vec3f AxisZ(const Matrix4f& m) { return {m[8], m[9], m[10]}; }
inline Vec3f Position(const Matrix4f& m) { return {m[12], m[13], m[14]}; }

// x*X + y*Y + z*Z for the axes of m: a local offset turned into world axes (no translation).
inline Vec3f RotateLocal(const Matrix4f& m, const Vec3f& local)
{
    return Add(Add(Scale(AxisX(m), local.x), Scale(AxisY(m), local.y)), Scale(AxisZ(m), local.z));
}

inline float Component(const Vec3f& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
