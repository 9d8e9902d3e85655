// ship_hull.cpp -- lofted fuselage with a recessed nozzle, canopy bubble, wings with rails, fin and tailplanes
#include "ship_hull.h"

#include "mesh_orientation.h"
#include "ship_shape.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Builds the visible ship as textured triangle meshes. The parts are mostly rings or airfoil loops
// of grid points that GridSurface joins and CapFan closes, and OrientAway then turns the grids
// outward with the help of a point known to lie on their inner side. BuildHull assembles the
// parts, smooths them piece by piece through Finish and gets the left side by mirroring the right.
// The pieces stay separate in HullPieces, because the collision solids are fitted to them one at a
// time, and All joins them into one mesh.
constexpr int kFuselageSegments = 24;
constexpr double kCreaseDegrees = 55.0;
// Rings of the fuselage, closer together where the nose curves.
constexpr double kFuselageRings[] = {kNoseTipZ, -8.95, -8.8, -8.55, -8.2, -7.7, -7.1, -6.4, -5.6, -4.8, -4.0, -3.0,
                                     -2.0,      -1.0,  0.0,  1.0,   2.0,  3.0,  4.0,  5.0,  5.8,  6.5,  kTailZ};
// The nozzle narrows from this scale at its opening to kNozzleWallScale at the engine face.
constexpr double kLipScale = 0.82;
constexpr double kNozzleWallScale = 0.78;

// One segment is 15 degrees. The loops run to segment 24 inclusive, so a ring has 25 points and
// its last one closes it at the place of the first.
double PhiOf(int segment) { return 2.0 * kPi * segment / kFuselageSegments; }

V3 AxisPoint(double z) { return {0.0, FuselageSectionAt(z).centreY, z}; }

Mesh FuselageSkin(int texture)
{
    std::vector<std::vector<GridPoint>> rows;
    for (double z : kFuselageRings) {
        std::vector<GridPoint> ring;
        for (int j = 0; j <= kFuselageSegments; ++j) {
            const Uv uv = FuselageUv(PhiOf(j), z);
            ring.push_back({FuselagePoint(PhiOf(j), z), uv.s, uv.t});
        }
        rows.push_back(ring);
    }
    Mesh skin = GridSurface(rows, false, texture);
    // The centre line moves up and down with the section, so the interior point is taken at the
    // centroid's own z.
    OrientAway(skin, [](const V3& c) { return AxisPoint(c.z); });
    return skin;
}

// Maps the engine face into the left half of the nozzle region: x = halfWidth gives 0.25 + 0.24 =
// 0.49. The right half, from 0.5 to 1, belongs to the nozzle's wall. The minus sign makes t fall
// as y rises.
Uv NozzleFaceUv(const V3& p)
{
    const FuselageSection section = FuselageSectionAt(kTailZ);
    return RegionUv(kNozzleUv, 0.25 + 0.24 * p.x / section.halfWidth, 0.5 - 0.48 * (p.y - section.centreY) / section.top);
}

// The lip from the skin's edge inwards, the wall down into the fuselage and the engine face at its bottom.
Mesh Nozzle(int texture)
{
    std::vector<GridPoint> outer, lip, deep;
    for (int j = 0; j <= kFuselageSegments; ++j) {
        const double wallS = 0.5 + 0.5 * j / kFuselageSegments;
        const Uv metal = RegionUv(kMetalUv, static_cast<double>(j) / kFuselageSegments, 0.5);
        outer.push_back({FuselagePoint(PhiOf(j), kTailZ), metal.s, metal.t});
        const Uv wallTop = RegionUv(kNozzleUv, wallS, 0.05);
        lip.push_back({FuselagePoint(PhiOf(j), kTailZ, kLipScale), wallTop.s, wallTop.t});
        const Uv wallBottom = RegionUv(kNozzleUv, wallS, 0.95);
        deep.push_back({FuselagePoint(PhiOf(j), kNozzleDepthZ, kNozzleWallScale), wallBottom.s, wallBottom.t});
    }
    Mesh nozzle;
    // The same positions as lip but with metal coordinates. The rim and the wall meet on this ring
    // with different parts of the texture, so they need separate points.
    std::vector<GridPoint> lipInner = lip;
    for (size_t j = 0; j < lipInner.size(); ++j) {
        const Uv metal = RegionUv(kMetalUv, static_cast<double>(j) / kFuselageSegments, 0.7);
        lipInner[j].s = metal.s;
        lipInner[j].t = metal.t;
    }
    Mesh rim = GridSurface({outer, lipInner}, false, texture);
    // The reference point lies one unit towards the nose, so the flat rim faces backwards.
    OrientAway(rim, [](const V3& c) { return c - V3{0.0, 0.0, 1.0}; });
    Mesh wall = GridSurface({lip, deep}, false, texture);
    // The wall is seen from inside, so its reference point must lie beyond it: a centroid 0.5 from
    // the axis gives a point 1.0 from the axis, and the faces turn towards the centre.
    OrientAway(wall, [](const V3& c) { return AxisPoint(c.z) + (c - AxisPoint(c.z)) * 2.0; });
    std::vector<GridPoint> faceLoop = deep;
    for (GridPoint& point : faceLoop) {
        const Uv uv = NozzleFaceUv(point.position);
        point.s = uv.s;
        point.t = uv.t;
    }
    const V3 centre = AxisPoint(kNozzleDepthZ);
    const Uv centreUv = NozzleFaceUv(centre);
    Mesh face = CapFan(faceLoop, {centre, centreUv.s, centreUv.t}, {0.0, 0.0, 1.0}, texture);
    nozzle.Append(rim);
    nozzle.Append(wall);
    nozzle.Append(face);
    return nozzle;
}

// Painted like the flank it stands on: its lower half takes the belly's colours, its upper half the side's.
Uv IntakeSkinUv(double a, double z) { return FuselageUv(a <= kPi ? a : 2.0 * kPi - a, z); }

// Uses the left half of the nozzle region, like the engine face. The offset is not divided by the
// size of the intake, so it stays in that half only up to about 0.35 units from the axis.
Uv IntakeFaceUv(const V3& p)
{
    const V3 axis = IntakeAxis(p.z);
    return RegionUv(kNozzleUv, 0.25 + 0.7 * (p.x - axis.x), 0.5 - 0.7 * (p.y - axis.y));
}

// The right intake: skin, lip, a short duct and the compressor face inside, closed at its far end.
Mesh Intake(int texture)
{
    constexpr int kSegments = 16;
    const double ringZ[] = {kIntakeMouthZ, -1.6, -0.4, 0.8, kIntakeEndZ};
    // Makes a closed ring of 17 points at one station. The texture function receives both the
    // angle and the position, because skin, metal and wall go round by angle while the face is
    // mapped by position.
    auto ring = [&](double z, double scale, const std::function<Uv(double a, const V3& p)>& uvOf) {
        std::vector<GridPoint> points;
        for (int j = 0; j <= kSegments; ++j) {
            const double a = 2.0 * kPi * j / kSegments;
            const V3 p = IntakePoint(a, z, scale);
            const Uv uv = uvOf(a, p);
            points.push_back({p, uv.s, uv.t});
        }
        return points;
    };
    auto skinUv = [](double a, const V3& p) { return IntakeSkinUv(a, p.z); };
    auto metalUv = [](double a, const V3&) { return RegionUv(kMetalUv, a / (2.0 * kPi), 0.5); };
    // s runs through the right half of the region around the duct, and t goes from 0 at the mouth
    // to 1 at the compressor face.
    auto wallUv = [](double a, const V3& p) {
        return RegionUv(kNozzleUv, 0.5 + 0.5 * a / (2.0 * kPi), (p.z - kIntakeMouthZ) / kIntakeDepth);
    };
    auto faceUv = [](double, const V3& p) { return IntakeFaceUv(p); };

    std::vector<std::vector<GridPoint>> skinRows;
    for (double z : ringZ)
        skinRows.push_back(ring(z, 1.0, skinUv));
    Mesh skin = GridSurface(skinRows, false, texture);
    OrientAway(skin, [](const V3& c) { return IntakeAxis(c.z); });

    const double faceZ = kIntakeMouthZ + kIntakeDepth;
    Mesh lip = GridSurface({ring(kIntakeMouthZ, 1.0, metalUv), ring(kIntakeMouthZ, kIntakeLipScale, metalUv)}, false, texture);
    // Here the reference point lies one unit behind the mouth, so the lip faces forward.
    OrientAway(lip, [](const V3& c) { return c + V3{0.0, 0.0, 1.0}; });
    Mesh duct = GridSurface({ring(kIntakeMouthZ, kIntakeLipScale, wallUv), ring(faceZ, kIntakeLipScale, wallUv)}, false, texture);
    // Turned inward in the same way as the nozzle's wall, with a reference point beyond the duct.
    OrientAway(duct, [](const V3& c) { return IntakeAxis(c.z) + (c - IntakeAxis(c.z)) * 2.0; });
    const V3 faceCentre = IntakeAxis(faceZ);
    const Uv faceCentreUv = IntakeFaceUv(faceCentre);
    Mesh face = CapFan(ring(faceZ, kIntakeLipScale, faceUv), {faceCentre, faceCentreUv.s, faceCentreUv.t},
                       {0.0, 0.0, -1.0}, texture);
    const Uv endUv = RegionUv(kMetalUv, 0.5, 0.5);
    Mesh end = CapFan(skinRows.back(), {IntakeAxis(kIntakeEndZ), endUv.s, endUv.t}, {0.0, 0.0, 1.0}, texture);

    for (const Mesh* piece : {&lip, &duct, &face, &end})
        skin.Append(*piece);
    return skin;
}

// A full ellipsoid, including the part below the fuselage's surface, built from rings along z.
// theta = 0 gives the front pole and theta = pi the rear one, where the sine shrinks the ring to
// practically a point.
Mesh Canopy(int texture)
{
    constexpr int kRings = 10, kSegments = 16;
    std::vector<std::vector<GridPoint>> rows;
    for (int i = 0; i <= kRings; ++i) {
        const double theta = kPi * i / kRings;
        std::vector<GridPoint> ring;
        for (int j = 0; j <= kSegments; ++j) {
            const double psi = 2.0 * kPi * j / kSegments;
            const V3 p{kCanopyCentre.x + kCanopyRadii.x * std::sin(theta) * std::sin(psi),
                       kCanopyCentre.y - kCanopyRadii.y * std::sin(theta) * std::cos(psi),
                       kCanopyCentre.z - kCanopyRadii.z * std::cos(theta)};
            const Uv uv = CanopyUv(p.x, p.z);
            ring.push_back({p, uv.s, uv.t});
        }
        rows.push_back(ring);
    }
    Mesh canopy = GridSurface(rows, false, texture);
    OrientAway(canopy, [](const V3&) { return kCanopyCentre; });
    return canopy;
}

// The airfoil loop of a section: trailing edge, over the upper side to the leading edge, back along the lower side.
std::vector<double> ChordStations()
{
    constexpr int kPerSide = 7;
    std::vector<double> stations;
    // Runs from 1 at the trailing edge down to 0 at the leading edge. The cosine spacing puts more
    // stations near both edges, where the profile bends most: the first steps are 1, 0.95 and
    // 0.81.
    for (int k = kPerSide; k >= 0; --k)
        stations.push_back(0.5 * (1.0 - std::cos(kPi * k / kPerSide)));
    return stations;
}

std::vector<GridPoint> SectionLoop(const LiftingSurface& surface, const UvRect& region, double u)
{
    const std::vector<double> stations = ChordStations();
    std::vector<GridPoint> loop;
    for (double c : stations) {
        const Uv uv = SurfaceUv(surface, region, u, c);
        loop.push_back({SurfacePoint(surface, u, c, 1), uv.s, uv.t});
    }
    // Starts one past the leading edge, which the upper side has already added, and ends on the
    // trailing edge again. The loop therefore has 8 + 7 = 15 points and closes itself.
    for (auto c = stations.rbegin() + 1; c != stations.rend(); ++c) {
        const Uv uv = SurfaceUv(surface, region, u, *c);
        loop.push_back({SurfacePoint(surface, u, *c, -1), uv.s, uv.t});
    }
    return loop;
}

V3 SpanDirection(const LiftingSurface& surface) { return Normalized(surface.tipLeadingEdge - surface.rootLeadingEdge); }

// Position along the span, 0 at the root and 1 at the tip, measured in y for a vertical surface
// and in x otherwise. The clamp keeps a centroid slightly past either end on the surface. The span
// measured this way must not be zero.
double SpanFraction(const LiftingSurface& surface, const V3& p)
{
    const double span = surface.vertical ? surface.tipLeadingEdge.y - surface.rootLeadingEdge.y
                                         : surface.tipLeadingEdge.x - surface.rootLeadingEdge.x;
    const double along = surface.vertical ? p.y - surface.rootLeadingEdge.y : p.x - surface.rootLeadingEdge.x;
    return std::clamp(along / span, 0.0, 1.0);
}

Mesh Surface(const LiftingSurface& surface, const UvRect& region, int texture)
{
    constexpr int kSpanStations = 4;
    std::vector<std::vector<GridPoint>> rows;
    for (int i = 0; i < kSpanStations; ++i)
        rows.push_back(SectionLoop(surface, region, static_cast<double>(i) / (kSpanStations - 1)));
    Mesh mesh = GridSurface(rows, false, texture);
    // A swept or tapered surface has no single inner point, so the reference is taken at 40 % of
    // the chord of the section where the centroid lies.
    OrientAway(mesh, [&](const V3& c) { return SurfacePoint(surface, SpanFraction(surface, c), 0.4, 0); });
    const V3 span = SpanDirection(surface);
    // Closes both ends: the root cap faces against the span direction and the tip cap along it.
    for (double u : {0.0, 1.0}) {
        std::vector<GridPoint> loop = SectionLoop(surface, region, u);
        const V3 centre = SurfacePoint(surface, u, 0.4, 0);
        const Uv uv = SurfaceUv(surface, region, u, 0.4);
        mesh.Append(CapFan(loop, {centre, uv.s, uv.t}, u == 0.0 ? -span : span, texture));
    }
    return mesh;
}

Mesh Rail(int texture)
{
    constexpr int kSegments = 8;
    const double ringZ[] = {kRailFront.z, kRailFront.z + 0.6, kRailFront.z + kRailLength};
    // A radius of zero at the first station turns the front of the rail into a cone 0.6 long,
    // followed by a straight tube.
    const double ringRadius[] = {0.0, kRailRadius, kRailRadius};
    std::vector<std::vector<GridPoint>> rows;
    for (int i = 0; i < 3; ++i) {
        std::vector<GridPoint> ring;
        for (int j = 0; j <= kSegments; ++j) {
            const double a = 2.0 * kPi * j / kSegments;
            const Uv uv = RegionUv(kMetalUv, static_cast<double>(j) / kSegments, i / 2.0);
            ring.push_back({{kRailFront.x + ringRadius[i] * std::sin(a), kRailFront.y - ringRadius[i] * std::cos(a), ringZ[i]},
                            uv.s, uv.t});
        }
        rows.push_back(ring);
    }
    Mesh rail = GridSurface(rows, false, texture);
    OrientAway(rail, [&](const V3& c) {
        // The clamp keeps the reference point on the axis at least 0.3 behind the tip and just
        // short of the flat end, so that it stays inside the rail.
        return V3{kRailFront.x, kRailFront.y, std::clamp(c.z, kRailFront.z + 0.3, ringZ[2] - 0.01)};
    });
    const Uv uv = RegionUv(kMetalUv, 0.5, 0.5);
    rail.Append(CapFan(rows.back(), {{kRailFront.x, kRailFront.y, ringZ[2]}, uv.s, uv.t}, {0.0, 0.0, 1.0}, texture));
    return rail;
}

// A reflection reverses the winding, so two vertices are swapped to keep the faces pointing
// outward. The normals are mirrored as well, which lets this run on a mesh that has already been
// smoothed.
void MirrorX(Mesh& mesh)
{
    for (MeshTriangle& triangle : mesh.triangles) {
        for (MeshVertex& v : triangle.v) {
            v.position.x = -v.position.x;
            v.normal.x = -v.normal.x;
        }
        std::swap(triangle.v[1], triangle.v[2]);
    }
}

// Smooths one piece on its own, so normals are not blended between separately finished pieces such
// as canopy and fuselage.
Mesh Finish(Mesh mesh)
{
    mesh.SmoothNormals(kCreaseDegrees);
    return mesh;
}

}  // namespace

Mesh HullPieces::All() const
{
    Mesh all;
    for (const Mesh* piece : {&fuselage, &canopy, &wings[0], &wings[1], &fin, &tailplanes[0], &tailplanes[1]})
        all.Append(*piece);
    return all;
}

// Index 0 of the wings and tailplanes is the right side and index 1 its mirror image;
// BuildCollisionParts relies on this order.
HullPieces BuildHull(int texture)
{
    HullPieces hull;
    Mesh fuselage = FuselageSkin(texture);
    fuselage.Append(Nozzle(texture));
    Mesh intake = Intake(texture);
    fuselage.Append(intake);
    // The right intake is already part of the fuselage, so the same mesh can be mirrored in place
    // and added again as the left one. Both must be in before Finish, which computes the normals
    // of the joined piece.
    MirrorX(intake);
    fuselage.Append(intake);
    hull.fuselage = Finish(fuselage);
    hull.canopy = Finish(Canopy(texture));
    Mesh wing = Surface(RightWing(), kWingUv, texture);
    wing.Append(Rail(texture));
    hull.wings[0] = Finish(wing);
    hull.fin = Finish(Surface(Fin(), kFinUv, texture));
    hull.tailplanes[0] = Finish(Surface(RightTailplane(), kTailplaneUv, texture));
    // Copied after smoothing, so the left wing takes over the finished normals and matches the
    // right one exactly. The tailplanes below are treated the same way.
    hull.wings[1] = hull.wings[0];
    MirrorX(hull.wings[1]);
    hull.tailplanes[1] = hull.tailplanes[0];
    MirrorX(hull.tailplanes[1]);
    return hull;
}
