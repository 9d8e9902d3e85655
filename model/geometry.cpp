// geometry.cpp -- segment clipping, triangle planes and transforms, rigid inverses and products
#include "model/geometry.h"

#include <cmath>

namespace {

// Leaves out the plane's d, so the caller adds it to turn the result into a signed distance.
float Dot(const Plane& p, const Vec3f& v) { return p.a * v.x + p.b * v.y + p.c * v.z; }

}  // namespace

Matrix4f Matrix4f::Identity()
{
    return Matrix4f{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

int ModelLine::IntersectPlane(Vec3f& out, const Plane& plane)
{
    // The plane need not be unit length: only the signs and the ratio of the two distances decide
    // the clip.
    const float ds = Dot(plane, start) + plane.d;
    const float de = Dot(plane, end) + plane.d;
    // Written before start and end are read for the crossing, so out must not be either of them.
    out.x = ds;
    out.y = de;
    if (ds >= 0.0f && de >= 0.0f) {
        return -1;
    }
    // Strict on both sides: an end lying on the plane with the other behind it is no crossing and
    // returns 0.
    const bool entering = ds > 0.0f && de < 0.0f;
    const bool leaving = ds < 0.0f && de > 0.0f;
    if (!entering && !leaving) {
        return 0;
    }
    // ds - de is n.(S - E) without a second rounding of its own: never 0 here since the signs
    // differ, and f stays within [0, 1], so the crossing stays on the segment.
    const float f = ds / (ds - de);
    // With ds = 3 and de = -1, f is 0.75, three quarters of the way from start to end.
    const Vec3f crossing{start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f,
                         start.z + (end.z - start.z) * f};
    out = crossing;
    // Only the position moves; the clipped end keeps its colour, which is not interpolated.
    if (entering) {
        start = crossing;
        return 1;
    }
    end = crossing;
    return 2;
}

void ModelTriangle::Transform(const Matrix4f& m, ModelTriangle& out) const
{
    for (int i = 0; i < 3; ++i) {
        const Vec3f& p = v[i].position;
        out.v[i].position = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                             m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                             m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
}

int ModelTriangle::GetPlane(Plane& out) const
{
    const Vec3f& p1 = v[0].position;
    const Vec3f& p2 = v[1].position;
    const Vec3f& p3 = v[2].position;
    // Cross product of the edges from p1: (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
    const float nx = (p2.y - p1.y) * (p3.z - p1.z) - (p2.z - p1.z) * (p3.y - p1.y);
    const float ny = (p2.z - p1.z) * (p3.x - p1.x) - (p2.x - p1.x) * (p3.z - p1.z);
    const float nz = (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
    const float d = -(nx * p1.x + ny * p1.y + nz * p1.z);
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length == 0.0f) {
        out = {nx, ny, nz, d};
        return 0;
    }
    // d is divided too, so the scaled plane still passes through p1.
    out = {nx / length, ny / length, nz / length, d / length};
    return 1;
}

namespace {

// out must not be m, whose elements would be overwritten before they are read. Elements 12 to 14
// are left for the caller to set.
void TransposeRotation(const Matrix4f& m, Matrix4f& out)
{
    out[0] = m[0]; out[1] = m[4]; out[2] = m[8];
    out[4] = m[1]; out[5] = m[5]; out[6] = m[9];
    out[8] = m[2]; out[9] = m[6]; out[10] = m[10];
    out[3] = m[3]; out[7] = m[7]; out[11] = m[11]; out[15] = m[15];
}

}  // namespace

// Like MultiplyAffine, both build the result aside, so that out may be m itself.
void InvertRigid(const Matrix4f& m, Matrix4f& out)
{
    Matrix4f r;
    TransposeRotation(m, r);
    // Each row of the transposed rotation is a column of m. A quarter turn about z with
    // translation (5,0,0) gives (0,5,0) here.
    r[12] = -(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]);
    r[13] = -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]);
    r[14] = -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]);
    out = r;
}

void InverseRotation(const Matrix4f& m, Matrix4f& out)
{
    Matrix4f r;
    TransposeRotation(m, r);
    r[12] = r[13] = r[14] = 0.0f;
    out = r;
}

void MultiplyAffine(const Matrix4f& a, const Matrix4f& b, Matrix4f& out)
{
    Matrix4f r;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            r[4 * j + i] = a[i] * b[4 * j] + a[4 + i] * b[4 * j + 1] + a[8 + i] * b[4 * j + 2];
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Only the translation column adds a's own translation: moves of 2 and 3 along x combine
        // to 5.
        r[12 + i] = a[i] * b[12] + a[4 + i] * b[13] + a[8 + i] * b[14] + a[12 + i];
    }
    r[3] = r[7] = r[11] = 0.0f;
    r[15] = 1.0f;
    out = r;
}

// Not unit vectors: (1,1,1) is about 1.73 long, and entry 9 is zero, so it cannot be normalised.
const Vec3f directionTable[kDirectionCount] = {
    {0, 0, 1},  {1, 0, 1},  {1, 1, 1},  {0, 1, 1},  {-1, 1, 1},  {-1, 0, 1},  {-1, -1, 1},  {0, -1, 1},  {1, -1, 1},
    {0, 0, 0},  {1, 0, 0},  {1, 1, 0},  {0, 1, 0},  {-1, 1, 0},  {-1, 0, 0},  {-1, -1, 0},  {0, -1, 0},  {1, -1, 0},
    {0, 0, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1}, {-1, 1, -1}, {-1, 0, -1}, {-1, -1, -1}, {0, -1, -1}, {1, -1, -1},
};
