// geometry.h -- vectors, planes, rigid matrices, segments and triangles shared by models, ships and drawing
#pragma once

#include <cmath>

struct Vec3f {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// True when no coordinate is infinite or not a number.
inline bool IsFinite(const Vec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Colours share the vector's layout: r, g, b in 0..1.
using Colour3f = Vec3f;

// The plane a*x + b*y + c*z + d = 0; a point's signed distance is positive on the normal's side.
struct Plane {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
};

// Sixteen floats in OpenGL's column-major order; m[12..14] is the translation.
struct Matrix4f {
    float m[16];
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    static Matrix4f Identity();
};

// A segment with a colour at each end; also a laser's collision segment.
struct ModelLine {
    Vec3f start;
    Colour3f startColour;
    Vec3f end;
    Colour3f endColour;

    void SetStart(const Vec3f& p) { start = p; }
    void SetEnd(const Vec3f& p) { end = p; }

    // Clips the segment against the plane, keeping its part on the negative side.
    // out.x, out.y := the signed distances of start and end (out.z untouched).
    // -1: wholly on the positive side (touching allowed), unchanged.
    //  1: crosses from positive to negative: start moves onto the plane, out := crossing.
    //  2: crosses from negative to positive: end moves onto the plane, out := crossing.
    //  0: wholly on the non-positive side, unchanged.
    int IntersectPlane(Vec3f& out, const Plane& plane);
};

struct ModelVertex {
    Vec3f position;
    Colour3f colour{1.0f, 1.0f, 1.0f};
    Vec3f normal;
};

struct ModelTriangle {
    ModelVertex v[3];
    int textureIndex = 0;  // 0 = untextured, else an entry of the view's texture-name table
    float texCoords[6] = {0, 0, 0, 0, 0, 0};  // s, t of vertex 1, 2, 3

    // Kept by name, one setter for each field of each vertex, though the loader fills the fields directly.
    void SetPoint1(const Vec3f& p) { v[0].position = p; }
    void SetPoint2(const Vec3f& p) { v[1].position = p; }
    void SetPoint3(const Vec3f& p) { v[2].position = p; }
    void SetColour1(const Colour3f& c) { v[0].colour = c; }
    void SetColour2(const Colour3f& c) { v[1].colour = c; }
    void SetColour3(const Colour3f& c) { v[2].colour = c; }
    void SetNormal1(const Vec3f& n) { v[0].normal = n; }
    void SetNormal2(const Vec3f& n) { v[1].normal = n; }
    void SetNormal3(const Vec3f& n) { v[2].normal = n; }
    void SetTexCoord1(float s, float t) { texCoords[0] = s; texCoords[1] = t; }
    void SetTexCoord2(float s, float t) { texCoords[2] = s; texCoords[3] = t; }
    void SetTexCoord3(float s, float t) { texCoords[4] = s; texCoords[5] = t; }

    // Writes only the three transformed positions into out (no division by w).
    void Transform(const Matrix4f& m, ModelTriangle& out) const;
    // Unit plane whose normal faces the side from which the vertices run counter-clockwise.
    // Returns 0 (and the unscaled plane) for a degenerate triangle.
    int GetPlane(Plane& out) const;
};

// In the three below, out may be one of the inputs.
// Inverse of a rigid matrix: transposed rotation, translation -R^T t.
void InvertRigid(const Matrix4f& m, Matrix4f& out);
// Inverse of the rotation part only; translation 0.
void InverseRotation(const Matrix4f& m, Matrix4f& out);
// out := a * b for affine matrices (bottom row forced to 0 0 0 1); applied to a point: b first, then a.
void MultiplyAffine(const Matrix4f& a, const Matrix4f& b, Matrix4f& out);

// The 27 points of {-1,0,1}^3: layers z = 1, 0, -1; in each layer (x, y) runs
// (0,0) (1,0) (1,1) (0,1) (-1,1) (-1,0) (-1,-1) (0,-1) (1,-1).
constexpr int kDirectionCount = 27;
extern const Vec3f directionTable[kDirectionCount];
