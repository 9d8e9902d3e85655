// ship_collision.cpp -- convex solids around the fuselage sections, the wings, the fin and the tailplanes
//
// Each solid is the hull of a few key sections, grown about its centre until it holds every vertex
// of the part of the hull it stands for, then put on a 1e-4 grid like every number of the file.
#include "ship_hull.h"

#include "convex_hull.h"
#include "ship_shape.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Builds the convex solids that stand in for the detailed hull in collisions. A solid starts from
// a few key points taken from the same shape functions as the visible mesh, and SolidFrom enlarges
// their convex hull step by step until HoldsAll finds the covered mesh vertices inside.
// BuildCollisionParts chooses the key points and the vertices to cover for each section. It needs
// the finished pieces of the hull, since their positions are what the solids are tested against.
constexpr double kHullTolerance = 1e-6;
// A covered point must lie at least this far behind every face plane. That is twenty steps of the
// 1e-4 grid.
constexpr double kCoverMargin = 2e-3;
// Half as many as the skin's 24 segments. On a circle a twelve-sided ring falls short by up to 1 -
// cos(15 degrees), about 3.4 %, and the growth in SolidFrom makes up for such gaps.
constexpr int kKeySegments = 12;

double OnGrid(double v) { return std::round(v * 1e4) / 1e4; }
V3 OnGrid(const V3& p) { return {OnGrid(p.x), OnGrid(p.y), OnGrid(p.z)}; }

// Tests p against the plane of each face, so the triangles must be wound with their normals
// pointing outward.
bool Holds(const std::vector<HullTriangle>& hull, const V3& p)
{
    for (const HullTriangle& t : hull) {
        const V3 n = Normalized(Cross(t[1] - t[0], t[2] - t[0]));
        if (Dot(n, p - t[0]) > -kCoverMargin)
            return false;
    }
    return true;
}

bool HoldsAll(const std::vector<HullTriangle>& hull, const std::vector<V3>& points)
{
    return std::all_of(points.begin(), points.end(), [&](const V3& p) { return Holds(hull, p); });
}

// Scales the key points about their mean by 1.0, 1.005, 1.01 and so on, and stops at the first
// hull that holds the cover points, which keeps the solid close to its part. If no scale below 2
// is enough, the last hull tried is used. keyPoints must not be empty, because the mean divides by
// their number.
Mesh SolidFrom(const std::vector<V3>& keyPoints, const std::vector<V3>& cover)
{
    V3 centre;
    for (const V3& p : keyPoints)
        centre += p;
    centre = centre * (1.0 / keyPoints.size());
    std::vector<HullTriangle> hull;
    for (double scale = 1.0; scale < 2.0; scale += 0.005) {
        std::vector<V3> grown;
        // Rounding comes before the hull is built, so the test below sees the same coordinates
        // that end up in the solid.
        for (const V3& p : keyPoints)
            grown.push_back(OnGrid(centre + (p - centre) * scale));
        hull = ConvexHull(grown, kHullTolerance);
        if (HoldsAll(hull, cover))
            break;
    }
    Mesh solid;
    for (const HullTriangle& t : hull) {
        const V3 normal = Normalized(Cross(t[1] - t[0], t[2] - t[0]));
        MeshTriangle triangle;
        for (int k = 0; k < 3; ++k) {
            triangle.v[k].position = t[k];
            triangle.v[k].normal = normal;
        }
        solid.triangles.push_back(triangle);
    }
    return solid;
}

std::vector<V3> FuselageKeyRings(std::initializer_list<double> zs)
{
    std::vector<V3> points;
    for (double z : zs) {
        // The tip is given as one point instead of twelve on a ring. The exact comparison works
        // because the caller passes the constant itself.
        if (z == kNoseTipZ) {
            points.push_back(FuselagePoint(0.0, z));
            continue;
        }
        for (int j = 0; j < kKeySegments; ++j)
            points.push_back(FuselagePoint(2.0 * kPi * j / kKeySegments, z));
    }
    return points;
}

// Both intakes' rings at the given stations.
std::vector<V3> IntakeKeyRings(std::initializer_list<double> zs)
{
    std::vector<V3> points;
    for (double z : zs)
        for (int j = 0; j < kKeySegments; ++j) {
            const V3 p = IntakePoint(2.0 * kPi * j / kKeySegments, z);
            points.push_back(p);
            points.push_back({-p.x, p.y, p.z});
        }
    return points;
}

std::vector<V3> PointsWhere(const Mesh& mesh, const std::function<bool(const V3&)>& keep)
{
    std::vector<V3> points;
    for (const V3& p : mesh.Positions())
        if (keep(p))
            points.push_back(p);
    return points;
}

// Outlines the root and the tip with nine chord stations on both sides, 36 points in all. The
// cosine spacing crowds them towards the edges: k = 1 lies at 0.038 of the chord, k = 4 at 0.5.
std::vector<V3> SurfaceKeyPoints(const LiftingSurface& surface, bool mirrored)
{
    std::vector<V3> points;
    for (double u : {0.0, 1.0})
        for (int k = 0; k <= 8; ++k)
            for (int side : {1, -1}) {
                V3 p = SurfacePoint(surface, u, 0.5 * (1.0 - std::cos(kPi * k / 8)), side);
                if (mirrored)
                    p.x = -p.x;
                points.push_back(p);
            }
    return points;
}

// Follows the rail of the visible hull: the point at the front, then two rings of eight where the
// full radius begins and ends.
std::vector<V3> RailKeyPoints(bool mirrored)
{
    std::vector<V3> points;
    const double sign = mirrored ? -1.0 : 1.0;
    points.push_back({sign * kRailFront.x, kRailFront.y, kRailFront.z});
    for (double z : {kRailFront.z + 0.6, kRailFront.z + kRailLength})
        for (int j = 0; j < 8; ++j) {
            const double a = 2.0 * kPi * j / 8;
            points.push_back({sign * (kRailFront.x + kRailRadius * std::sin(a)), kRailFront.y - kRailRadius * std::cos(a), z});
        }
    return points;
}

}  // namespace

std::vector<Mesh> BuildCollisionParts(const HullPieces& hull)
{
    // Both cuts are also ring stations of the fuselage skin, so no skin triangle spans a cut.
    constexpr double kNoseEnd = -5.6, kCockpitEnd = -1.0;
    std::vector<Mesh> parts;
    // Both ends are included, so vertices lying on a cut are covered by the solids on either side
    // of it.
    auto zBetween = [](double z0, double z1) { return [=](const V3& p) { return p.z >= z0 && p.z <= z1; }; };

    parts.push_back(SolidFrom(FuselageKeyRings({kNoseTipZ, -8.4, -7.3, kNoseEnd}),
                              PointsWhere(hull.fuselage, zBetween(kNoseTipZ, kNoseEnd))));

    std::vector<V3> cockpitKeys = FuselageKeyRings({kNoseEnd, -3.4, kCockpitEnd});
    // The fuselage mesh also contains the intakes, so their rings must be among the key points
    // here and in the rear section.
    const std::vector<V3> frontIntakes = IntakeKeyRings({kIntakeMouthZ, kCockpitEnd});
    cockpitKeys.insert(cockpitKeys.end(), frontIntakes.begin(), frontIntakes.end());
    std::vector<V3> canopyPoints = hull.canopy.Positions();
    // Every fifth position is enough to shape the hull, because the cover list below holds the
    // whole canopy.
    for (size_t i = 0; i < canopyPoints.size(); i += 5)
        cockpitKeys.push_back(canopyPoints[i]);
    std::vector<V3> cockpitCover = PointsWhere(hull.fuselage, zBetween(kNoseEnd, kCockpitEnd));
    cockpitCover.insert(cockpitCover.end(), canopyPoints.begin(), canopyPoints.end());
    parts.push_back(SolidFrom(cockpitKeys, cockpitCover));

    std::vector<V3> rearKeys = FuselageKeyRings({kCockpitEnd, 1.5, 4.0, 6.0, kTailZ});
    const std::vector<V3> rearIntakes = IntakeKeyRings({kCockpitEnd, kIntakeEndZ});
    rearKeys.insert(rearKeys.end(), rearIntakes.begin(), rearIntakes.end());
    parts.push_back(SolidFrom(rearKeys, PointsWhere(hull.fuselage, zBetween(kCockpitEnd, kTailZ))));

    // Side 1 is the mirrored one, in the same order as the wings and tailplanes of HullPieces.
    for (int side = 0; side < 2; ++side) {
        std::vector<V3> keys = SurfaceKeyPoints(RightWing(), side == 1);
        const std::vector<V3> rail = RailKeyPoints(side == 1);
        keys.insert(keys.end(), rail.begin(), rail.end());
        parts.push_back(SolidFrom(keys, hull.wings[side].Positions()));
    }
    parts.push_back(SolidFrom(SurfaceKeyPoints(Fin(), false), hull.fin.Positions()));
    for (int side = 0; side < 2; ++side)
        parts.push_back(SolidFrom(SurfaceKeyPoints(RightTailplane(), side == 1), hull.tailplanes[side].Positions()));
    return parts;
}
