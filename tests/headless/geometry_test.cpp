// geometry_test.cpp -- segment clipping, triangle planes and rigid matrix algebra
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

void ExpectVec(const Vec3f& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

ModelLine Segment(Vec3f s, Vec3f e)
{
    ModelLine line{};
    line.SetStart(s);
    line.SetEnd(e);
    return line;
}

// One row for IntersectPlane. The result is -1 or 0 for a segment left whole on the positive or
// negative side, 1 when its start was moved to the crossing, 2 when its end was. Where nothing
// moves, the After fields repeat the input.
struct ClipCase {
    const char* what;
    Vec3f start, end;
    int result;
    Vec3f startAfter, endAfter;
};

TEST(ModelLine, IntersectPlaneResultsAndMovedEndpoint)
{
    // With this plane the signed distance of a point is simply its z, so the expected distances
    // below can be read off the endpoints.
    const Plane zUp{0, 0, 1, 0};
    // An endpoint on the plane takes the side of the other one and is no crossing. In the oblique
    // row the distances are 3 and -1, so the crossing lies 3/4 along: y = 0 + 4 * 3/4 = 3, giving
    // {2, 3, 0} as the new start.
    const ClipCase cases[] = {
        {"wholly positive", {0, 0, 1}, {0, 0, 2}, -1, {0, 0, 1}, {0, 0, 2}},
        {"touching, other positive", {0, 0, 0}, {0, 0, 2}, -1, {0, 0, 0}, {0, 0, 2}},
        {"wholly negative", {0, 0, -1}, {0, 0, -2}, 0, {0, 0, -1}, {0, 0, -2}},
        {"touching, other negative", {0, 0, 0}, {0, 0, -2}, 0, {0, 0, 0}, {0, 0, -2}},
        {"entering moves start", {0, 0, 5}, {0, 0, -5}, 1, {0, 0, 0}, {0, 0, -5}},
        {"leaving moves end", {0, 0, -5}, {0, 0, 5}, 2, {0, 0, -5}, {0, 0, 0}},
        {"oblique crossing", {2, 0, 3}, {2, 4, -1}, 1, {2, 3, 0}, {2, 4, -1}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        ModelLine line = Segment(c.start, c.end);
        // The 7s are a marker: without a crossing only x and y are written, and z must still read
        // 7. On a crossing all three hold the point itself, equal to the endpoint that moved.
        Vec3f out{7, 7, 7};
        EXPECT_EQ(line.IntersectPlane(out, zUp), c.result);
        ExpectVec(line.start, c.startAfter.x, c.startAfter.y, c.startAfter.z);
        ExpectVec(line.end, c.endAfter.x, c.endAfter.y, c.endAfter.z);
        if (c.result <= 0) {
            EXPECT_FLOAT_EQ(out.x, c.start.z);  // signed distances
            EXPECT_FLOAT_EQ(out.y, c.end.z);
            EXPECT_FLOAT_EQ(out.z, 7.0f);
        } else {
            ExpectVec(out, c.result == 1 ? c.startAfter.x : c.endAfter.x, c.result == 1 ? c.startAfter.y : c.endAfter.y,
                      0.0f);
        }
    }
}

// Short segments far from the origin, as a tick's laser step near the edge of the scene, crossing
// planes of every direction: the crossing is the new endpoint and must lie on the segment.
TEST(ModelLine, CrossingsOfShortSegmentsFarOutStayOnTheSegment)
{
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> far(-3000.0f, 3000.0f), unit(-1.0f, 1.0f), length(0.01f, 1.0f),
        along(0.0f, 1.0f);
    int crossings = 0;
    for (int n = 0; n < 200000; ++n) {
        const Vec3f s{far(rng), far(rng), far(rng)};
        Vec3f step{unit(rng), unit(rng), unit(rng)};
        const float scale = length(rng) / std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
        const Vec3f e{s.x + step.x * scale, s.y + step.y * scale, s.z + step.z * scale};
        Vec3f normal{unit(rng), unit(rng), unit(rng)};
        const float norm = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        normal = {normal.x / norm, normal.y / norm, normal.z / norm};
        // The plane passes through a point of the segment.
        const float t = along(rng);
        const Vec3f p{s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t};
        const Plane plane{normal.x, normal.y, normal.z, -(normal.x * p.x + normal.y * p.y + normal.z * p.z)};
        ModelLine line = Segment(s, e);
        Vec3f out{};
        // Rounding can put both ends on one side although p lies between them: d may be in the
        // thousands, where a float step is about 0.0002 to 0.0005. Such segments are skipped, not
        // failed.
        if (line.IntersectPlane(out, plane) <= 0) {
            continue;
        }
        ++crossings;
        // Within a few float steps at 3000 (one step is 0.00024) of the segment's box.
        constexpr float kSlack = 1e-3f;
        const float lo[3] = {std::min(s.x, e.x), std::min(s.y, e.y), std::min(s.z, e.z)};
        const float hi[3] = {std::max(s.x, e.x), std::max(s.y, e.y), std::max(s.z, e.z)};
        const float at[3] = {out.x, out.y, out.z};
        for (int axis = 0; axis < 3; ++axis) {
            // Stated as what must hold, so a NaN coordinate fails too, since both comparisons are
            // then false.
            ASSERT_TRUE(at[axis] >= lo[axis] - kSlack && at[axis] <= hi[axis] + kSlack)
                << "case " << n << " axis " << axis << ": " << at[axis] << " outside [" << lo[axis] << ", "
                << hi[axis] << "]";
        }
    }
    // Without this floor the test would pass if IntersectPlane never reported a crossing, as every
    // segment would be skipped.
    EXPECT_GT(crossings, 100000);
}

ModelTriangle Triangle(Vec3f a, Vec3f b, Vec3f c)
{
    ModelTriangle t;
    t.SetPoint1(a);
    t.SetPoint2(b);
    t.SetPoint3(c);
    return t;
}

TEST(ModelTriangle, PlaneFollowsWindingAndRejectsDegenerates)
{
    Plane p;
    EXPECT_EQ(Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}).GetPlane(p), 1);
    EXPECT_FLOAT_EQ(p.c, 1.0f);
    EXPECT_FLOAT_EQ(p.d, 0.0f);
    EXPECT_EQ(Triangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0}).GetPlane(p), 1);
    EXPECT_FLOAT_EQ(p.c, -1.0f);
    // The edges are 2 long, so their cross product is (0, 0, 4). It has to be scaled to length 1
    // before d is taken, or d would come out as -12.
    EXPECT_EQ(Triangle({0, 0, 3}, {2, 0, 3}, {0, 2, 3}).GetPlane(p), 1);
    EXPECT_FLOAT_EQ(p.d, -3.0f);  // unit normal, d in model units
    // Two equal corners, then three on one line: the cross product is zero, there is no normal,
    // and the return is 0.
    EXPECT_EQ(Triangle({1, 1, 1}, {1, 1, 1}, {0, 1, 0}).GetPlane(p), 0);
    EXPECT_EQ(Triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).GetPlane(p), 0);
}

TEST(ModelTriangle, TransformWritesPositionsOnly)
{
    ModelTriangle source = Triangle({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    ModelTriangle out;
    // Set beforehand to values that Transform must leave alone while it rewrites the positions.
    out.textureIndex = 42;
    out.SetNormal1({0, 0, 1});
    Matrix4f m = Matrix4f::Identity();
    m[12] = 10;
    source.Transform(m, out);
    ExpectVec(out.v[0].position, 11, 2, 3);
    ExpectVec(out.v[2].position, 17, 8, 9);
    EXPECT_EQ(out.textureIndex, 42);
    ExpectVec(out.v[0].normal, 0, 0, 1);
}

// A rotation and a shift with no scale or shear, so the inverse of the 3x3 part is its transpose.
Matrix4f RandomRigid(std::mt19937& rng)
{
    std::uniform_real_distribution<float> angle(-3.14f, 3.14f), offset(-500.0f, 500.0f);
    const float a = angle(rng), b = angle(rng);
    // Rz(a) * Rx(b), plus a translation.
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    Matrix4f m{{ca, sa, 0, 0, -sa * cb, ca * cb, sb, 0, sa * sb, -ca * sb, cb, 0, offset(rng), offset(rng), offset(rng), 1}};
    return m;
}

TEST(Matrix4f, InvertRigidTimesMatrixIsIdentity)
{
    std::mt19937 rng(7);
    for (int n = 0; n < 50; ++n) {
        const Matrix4f m = RandomRigid(rng);
        Matrix4f inverse, product;
        InvertRigid(m, inverse);
        MultiplyAffine(inverse, m, product);
        const Matrix4f identity = Matrix4f::Identity();
        for (int i = 0; i < 16; ++i) {
            // The shift is up to 500 on each axis and has to cancel to 0 after rounding, hence a
            // tolerance wider than float precision near 1.
            EXPECT_NEAR(product[i], identity[i], 1e-3f) << "element " << i;
        }
    }
}

// Each operation written over one of its own inputs gives what it gives into a separate matrix.
TEST(Matrix4f, ResultsMayOverwriteAnInput)
{
    std::mt19937 rng(3);
    for (int n = 0; n < 20; ++n) {
        const Matrix4f a = RandomRigid(rng), b = RandomRigid(rng);
        Matrix4f expected;
        // inPlace gets a copy of a and uses it as both input and output. The lambdas hold a and b
        // by reference, so the table is only good within this pass of the loop.
        const struct {
            const char* what;
            std::function<void(Matrix4f&)> apart;
            std::function<void(Matrix4f&)> inPlace;
        } cases[] = {
            {"InvertRigid", [&](Matrix4f& out) { InvertRigid(a, out); }, [](Matrix4f& m) { InvertRigid(m, m); }},
            {"InverseRotation", [&](Matrix4f& out) { InverseRotation(a, out); },
             [](Matrix4f& m) { InverseRotation(m, m); }},
            {"MultiplyAffine into a", [&](Matrix4f& out) { MultiplyAffine(a, b, out); },
             [&](Matrix4f& m) { MultiplyAffine(m, b, m); }},
            {"MultiplyAffine into b", [&](Matrix4f& out) { MultiplyAffine(b, a, out); },
             [&](Matrix4f& m) { MultiplyAffine(b, m, m); }},
        };
        for (const auto& c : cases) {
            c.apart(expected);
            Matrix4f m = a;
            c.inPlace(m);
            // Compared exactly: the same arithmetic on the same inputs should agree to the last
            // bit, so an element overwritten before it was read shows up.
            EXPECT_TRUE(std::equal(m.m, m.m + 16, expected.m)) << c.what << ", matrix " << n;
        }
    }
}

TEST(Matrix4f, InverseRotationOfTranslationIsIdentity)
{
    Matrix4f m = Matrix4f::Identity();
    m[12] = 3;
    m[13] = -4;
    m[14] = 5;
    Matrix4f out;
    InverseRotation(m, out);
    const Matrix4f identity = Matrix4f::Identity();
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(out[i], identity[i]);
    }
}

// Entry 9 is the zero vector and entry 26 has length sqrt(3), so code that needs unit directions
// can't take the entries as they are.
TEST(DirectionTable, KnownEntries)
{
    ExpectVec(directionTable[0], 0, 0, 1);
    ExpectVec(directionTable[9], 0, 0, 0);
    ExpectVec(directionTable[26], 1, -1, -1);
    ExpectVec(directionTable[13], -1, 1, 0);
}

}  // namespace
