// model_shapes.cpp -- the ship's sphere, guns and parts; the explosions' atlas coordinates
#include "tools/check/model_shapes.h"

#include "model/scene_problem.h"
#include "sim/collision_part.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

// Checks that a loaded ship model can shoot and be hit, and that an explosion's triangles map the
// atlas cell its animation starts from. CheckShipModel and CheckAtlasCoordinates, at the end, are
// the entry points and the rest serves them. The part checks pick triangles by object id, gather
// them per part in maps ordered by id, and measure them against the bounding sphere or against one
// another. Findings receives each problem with the line of a triangle or record, or with the bare
// path where there is no such line. A problem in one part does not keep the other parts from being
// checked.
struct Outside {
    double farthest = 0.0;
    int lineNumber = 0;
    std::set<std::tuple<float, float, float>> vertices;
};

// Positive outside the sphere, 0 on its surface, negative inside. For the point (3, 4, 0), a
// centre at the origin and a radius of -2 the result is 5 - 2 = 3.
double DistanceBeyond(const Vec3f& point, const BoundingSphere& sphere)
{
    const double dx = double(point.x) - sphere.centre.x;
    const double dy = double(point.y) - sphere.centre.y;
    const double dz = double(point.z) - sphere.centre.z;
    // The hit test compares squares, so a negative radius works as its size.
    return std::sqrt(dx * dx + dy * dy + dz * dz) - std::fabs(double(sphere.radius));
}

void CheckPartsInsideSphere(const Model& ship, const std::vector<TriangleLine>& triangles, const wxString& path,
                            Findings& findings)
{
    const BoundingSphere sphere = ship.GetBoundingSphere();
    std::map<int, Outside> outside;
    for (const TriangleLine& t : triangles) {
        // Ids without a part slot are passed over here; CheckPartsOutsideSlots reports those that
        // are part ids. With partCount 3 the ids kFirstPartId to kFirstPartId + 2 go on.
        if (t.objectId < kFirstPartId || t.objectId >= kFirstPartId + ship.partCount) {
            continue;
        }
        for (const ModelVertex& vertex : t.triangle.v) {
            const double beyond = DistanceBeyond(vertex.position, sphere);
            if (beyond <= 0.0) {
                continue;
            }
            // The entry is created by the first vertex found outside, so a part wholly inside the
            // sphere has none and yields no finding. Since farthest starts at 0 and beyond is
            // above 0 here, that first vertex also sets the line number.
            Outside& part = outside[t.objectId];
            // Neighbouring triangles repeat their shared corners; the set keeps equal coordinates
            // once, so the message counts corners of the shape and not their uses.
            part.vertices.insert({vertex.position.x, vertex.position.y, vertex.position.z});
            // The strict comparison keeps the earliest triangle when several reach equally far.
            if (beyond > part.farthest) {
                part.farthest = beyond;
                part.lineNumber = t.lineNumber;
            }
        }
    }
    for (const auto& [id, part] : outside) {
        findings.Error(ProblemPlace(path, part.lineNumber),
                       wxString::Format("part %d sticks out of the bounding sphere (radius %g about (%g, %g, %g)) by "
                                        "%.3g, here; %zu of its vertices lie outside, where lasers never hit",
                                        id, sphere.radius, sphere.centre.x, sphere.centre.y, sphere.centre.z,
                                        part.farthest, part.vertices.size()));
    }
}

// The offending lines, the first one first.
struct Offending {
    std::vector<int> lines;
    // Callers add a face once at most, whatever number of its edges or corners offend, so Count()
    // is a number of triangles.
    void Add(int lineNumber) { lines.push_back(lineNumber); }
    int Count() const { return int(lines.size()); }
    // The 0 stands for no line; the callers here test Count() first and never put it in a message.
    int FirstLine() const { return lines.empty() ? 0 : lines.front(); }
};

// A single triangle is already named by the finding's line, so it adds nothing to the text; 3
// gives " (3 such triangles)".
wxString Counted(int count) { return count == 1 ? wxString() : wxString::Format(" (%d such triangles)", count); }

// The mean of a part's corners, which lies inside every face of a closed convex part facing outwards.
Vec3f CentreOf(const std::vector<const TriangleLine*>& faces)
{
    // A corner is added once for each face that uses it, so the mean leans towards corners shared
    // by many triangles. The weights are all positive, which still keeps it within the convex hull
    // of the corners.
    double sum[3] = {0.0, 0.0, 0.0};
    for (const TriangleLine* face : faces) {
        for (const ModelVertex& vertex : face->triangle.v) {
            sum[0] += vertex.position.x;
            sum[1] += vertex.position.y;
            sum[2] += vertex.position.z;
        }
    }
    // Needs at least one face, or this divides by 0. CheckPartsSolid ensures that, as it creates a
    // part's list only when it has a triangle to put in. A box of 12 triangles gives 36 corners.
    const double corners = 3.0 * double(faces.size());
    return {float(sum[0] / corners), float(sum[1] / corners), float(sum[2] / corners)};
}

using Corner = std::tuple<float, float, float>;

// Corners are matched by exact coordinates, so two faces share one only if their values are equal,
// without any tolerance. The remainder lets callers ask for k + 1: after corner 2 comes 3 % 3 = 0,
// which closes the triangle.
Corner CornerOf(const ModelTriangle& triangle, int k)
{
    const Vec3f& p = triangle.v[k % 3].position;
    return {p.x, p.y, p.z};
}

// Every corner in the plane of the first face with an area, to within the rounding of the part's size:
// then the centre lies in that plane too, and rounding alone would decide on which side.
bool IsFlat(const std::vector<const TriangleLine*>& faces, const Vec3f& centre)
{
    Plane plane;
    // The search stops at the first face whose GetPlane returns non-zero, so plane is left holding
    // that face's plane for the test below.
    const auto withArea = std::find_if(faces.begin(), faces.end(),
                                       [&](const TriangleLine* face) { return face->triangle.GetPlane(plane) != 0; });
    if (withArea == faces.end()) {
        return false;
    }
    // The largest distance of a corner from the centre. It scales the tolerance, so that a small
    // part is not called flat merely for being small: a size of 10 allows 1e-4, a size of 0.1
    // allows 1e-6.
    double size = 0.0;
    for (const TriangleLine* face : faces) {
        for (const ModelVertex& vertex : face->triangle.v) {
            const Vec3f& p = vertex.position;
            size = std::max(size, std::hypot(double(p.x) - centre.x, double(p.y) - centre.y, double(p.z) - centre.z));
        }
    }
    const double tolerance = 1e-5 * size;
    return std::all_of(faces.begin(), faces.end(), [&](const TriangleLine* face) {
        return std::all_of(std::begin(face->triangle.v), std::end(face->triangle.v), [&](const ModelVertex& vertex) {
            const Vec3f& p = vertex.position;
            return std::fabs(double(plane.a) * p.x + double(plane.b) * p.y + double(plane.c) * p.z + plane.d) <=
                   tolerance;
        });
    });
}

// Faces with an edge that no other face runs back along: the faces of a closed part meet edge to edge.
Offending OpenFaces(const std::vector<const TriangleLine*>& faces)
{
    std::map<std::pair<Corner, Corner>, int> edges;  // by the corners they run from and to
    for (const TriangleLine* face : faces) {
        for (int k = 0; k < 3; ++k) {
            // Direction matters: two neighbours facing the same way round run along their common
            // edge in opposite directions, one as A to B and the other as B to A.
            ++edges[{CornerOf(face->triangle, k), CornerOf(face->triangle, k + 1)}];
        }
    }
    // Looks up with find, since operator[] would add an entry for each edge asked about.
    auto count = [&edges](const Corner& from, const Corner& to) {
        const auto edge = edges.find({from, to});
        return edge == edges.end() ? 0 : edge->second;
    };
    Offending open;
    for (const TriangleLine* face : faces) {
        for (int k = 0; k < 3; ++k) {
            const Corner from = CornerOf(face->triangle, k);
            const Corner to = CornerOf(face->triangle, k + 1);
            // The uses of an edge must balance in both directions. A proper pair gives 1 and 1; a
            // missing neighbour gives 1 and 0; a neighbour wound the wrong way gives 2 and 0, and
            // then both faces are listed. Four faces on one edge, two each way, pass. An edge
            // between equal corners is its own reverse and needs no partner.
            if (from != to && count(from, to) != count(to, from)) {
                open.Add(face->lineNumber);
                // One open edge is enough, and going on could list the same face up to three
                // times.
                break;
            }
        }
    }
    return open;
}

// A part that the hit test can enter: not flat, closed, its centre inside every face, and one face at
// least with an area.
void CheckPartSolid(int id, const std::vector<const TriangleLine*>& faces, const wxString& path, Findings& findings)
{
    const Vec3f centre = CentreOf(faces);
    Offending outside;
    int degenerate = 0;
    for (const TriangleLine* face : faces) {
        // Degenerate faces are counted but do not offend by themselves: a part may contain some,
        // as long as another face has an area.
        const FaceSide side = SideOfFace(face->triangle, centre);
        degenerate += side == FaceSide::Degenerate ? 1 : 0;
        if (side == FaceSide::Outside) {
            outside.Add(face->lineNumber);
        }
    }
    // This and the flat case return early because the centre test means nothing for them; one
    // finding then explains the part instead of several that follow from it.
    if (degenerate == int(faces.size())) {
        findings.Error(ProblemPlace(path, faces.front()->lineNumber),
                       wxString::Format("part %d has no face with an area (its corners are in line): lasers never "
                                        "hit it",
                                        id));
        return;
    }
    if (IsFlat(faces, centre)) {
        findings.Error(ProblemPlace(path, faces.front()->lineNumber),
                       wxString::Format("part %d is flat: all its faces lie in one plane, and the hit test, which "
                                        "takes a part as the space inside all its faces, hits it wherever a laser "
                                        "crosses that plane inside the bounding sphere, not only on its faces; give "
                                        "it a thickness",
                                        id));
        return;
    }
    const Offending open = OpenFaces(faces);
    if (open.Count() > 0) {
        findings.Error(ProblemPlace(path, open.FirstLine()),
                       wxString::Format("part %d is not closed: an edge of this face is no other face's edge", id) +
                           Counted(open.Count()) +
                           ", so where a face is missing the space inside all its faces, which the hit test takes "
                           "as the part, reaches beyond it",
                       open.lines);
    }
    // Reported besides an open edge, since neither implies the other. A box with all its faces
    // turned inwards has balanced edges, yet its centre is outside all 12 of them, while a box
    // lacking one triangle is open though its centre lies inside the remaining faces.
    if (outside.Count() > 0) {
        findings.Error(ProblemPlace(path, outside.FirstLine()),
                       wxString::Format("part %d: its centre (%g, %g, %g) is not inside this face", id, centre.x,
                                        centre.y, centre.z) +
                           Counted(outside.Count()) +
                           ", so the part is not closed, not convex or faces inwards: the hit test takes a part as "
                           "the space inside all its faces, and lasers miss it",
                       outside.lines);
    }
}

void CheckPartsSolid(const Model& ship, const std::vector<TriangleLine>& triangles, const wxString& path,
                     Findings& findings)
{
    // Points into triangles, which must stay unchanged while the map is in use; the map ends with
    // this call.
    std::map<int, std::vector<const TriangleLine*>> parts;
    for (const TriangleLine& t : triangles) {
        if (t.objectId >= kFirstPartId && t.objectId < kFirstPartId + ship.partCount) {
            parts[t.objectId].push_back(&t);
        }
    }
    for (const auto& [id, faces] : parts) {
        CheckPartSolid(id, faces, path, findings);
    }
}

// The sphere line, where the game took one: its radius is end x minus start x, and the computer
// pilots' range tests take it as it is.
void CheckSphere(const Model& ship, int sphereLine, const wxString& path, Findings& findings)
{
    const float radius = ship.GetBoundingSphere().radius;
    // Without a sphere record there is no line to point at, so the finding names the whole file.
    if (sphereLine == 0) {
        findings.Error(path, "no bounding sphere (a [LINES] record of kind 0 for object 600, from the centre "
                             "along x to the surface): lasers never hit the ships");
    } else if (radius <= 0.0f) {
        // A line drawn from x 2 to x -1 gives radius -3. The two wordings differ because the hit
        // test works with the square of a negative radius, while the range tests do not.
        findings.Error(ProblemPlace(path, sphereLine),
                       wxString::Format("bounding sphere radius %g is not above 0: the line must run from the "
                                        "centre along +x to the surface, ",
                                        radius) +
                           (radius == 0.0f ? "or lasers never hit the ships"
                                           : "or the computer ships never fire nor break off"));
    }
}

// Triangles of part ids below 520 that the last [TRIANGLES] block left out of the part slots.
void CheckPartsOutsideSlots(const Model& ship, const std::vector<TriangleLine>& triangles, const wxString& path,
                            Findings& findings)
{
    // With no part, the formula for the highest id would name the id just below the first one,
    // hence the separate wording.
    const wxString slots =
        ship.partCount == 0
            ? wxString("the last [TRIANGLES] block has no part, and only its part ids fill the part slots")
            : wxString::Format("only part ids up to %d, the highest of the last [TRIANGLES] block, fill the part slots",
                               kFirstPartId + ship.partCount - 1);
    std::set<int> reported;
    for (const TriangleLine& t : triangles) {
        const int slot = t.objectId - kFirstPartId;
        // Ids below the first part give a negative slot and fail the first test, since partCount
        // is not below 0. The insert comes last, so it records just the ids that qualify, and its
        // result limits the findings to one per id, at its first triangle.
        if (slot >= ship.partCount && slot < kMaxPartSlots && reported.insert(t.objectId).second) {
            findings.Error(ProblemPlace(path, t.lineNumber),
                           wxString::Format("part %d is not hit-tested: ", t.objectId) + slots);
        }
    }
}

bool InTopLeftCell(const ModelTriangle& triangle)
{
    // With 4 cells a side this is 0.25, so s must lie in 0 to 0.25 and t in 0.75 to 1: t grows
    // upwards, which puts the top row at 1. The borders belong to the cell.
    constexpr float kCell = 1.0f / kAtlasCells;
    for (int k = 0; k < 3; ++k) {
        // The coordinates are stored in pairs, s before t, so corner 2 has entries 4 and 5.
        const float s = triangle.texCoords[2 * k];
        const float t = triangle.texCoords[2 * k + 1];
        if (s < 0.0f || s > kCell || t < 1.0f - kCell || t > 1.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace

void CheckShipModel(const Model& ship, const std::vector<TriangleLine>& triangles, int sphereLine,
                    const wxString& path, Findings& findings)
{
    CheckSphere(ship, sphereLine, path, findings);
    // Around a sphere of radius 0 nearly any vertex would count as outside and bury the finding
    // CheckSphere has just made. A negative radius does go on, since DistanceBeyond uses its size.
    if (ship.GetBoundingSphere().radius != 0.0f) {
        CheckPartsInsideSphere(ship, triangles, path, findings);
    }
    if (ship.GetGunMountCount() == 0) {
        findings.Error(path, "no gun (a [LINES] record of kind 0 for object 700, from the muzzle along the line "
                             "of fire): the ships cannot fire");
    }
    // With no slot filled, the sphere and solid checks select no triangles, so this finding speaks
    // for them; CheckPartsOutsideSlots still names parts left in earlier blocks.
    if (ship.partCount == 0) {
        findings.Error(path, "no collision part (triangles of objects 500 to 519 in the last [TRIANGLES] "
                             "block): lasers never hit the ships");
    }
    CheckPartsSolid(ship, triangles, path, findings);
    CheckPartsOutsideSlots(ship, triangles, path, findings);
}

void CheckAtlasCoordinates(const std::vector<TriangleLine>& triangles, Findings& findings, const wxString& path)
{
    Offending untextured;
    Offending outsideCell;
    for (const TriangleLine& t : triangles) {
        if (t.objectId != kBodyId) {
            continue;
        }
        // Texture coordinates matter only once there is a texture, so a triangle enters one of the
        // two lists at most, and each list becomes a single finding.
        if (t.triangle.textureIndex == 0) {
            untextured.Add(t.lineNumber);
        } else if (!InTopLeftCell(t.triangle)) {
            outsideCell.Add(t.lineNumber);
        }
    }
    if (untextured.Count() > 0) {
        findings.Error(ProblemPlace(path, untextured.FirstLine()),
                       "untextured triangle" + Counted(untextured.Count()) +
                           wxString::Format(": an explosion shows the cells of a %d x %d picture atlas in turn",
                                            kAtlasCells, kAtlasCells),
                       untextured.lines);
    }
    if (outsideCell.Count() > 0) {
        const float cell = 1.0f / kAtlasCells;
        findings.Error(ProblemPlace(path, outsideCell.FirstLine()),
                       wxString::Format("texture coordinates outside the atlas's top-left cell (s 0 to %g, t %g to 1)",
                                        cell, 1.0f - cell) +
                           Counted(outsideCell.Count()) + ": each later frame shifts them by one cell",
                       outsideCell.lines);
    }
}
