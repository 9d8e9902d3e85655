// convex_hull.cpp -- incremental hull: each new point outside replaces the faces it sees by a cone
#include "convex_hull.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Grows a convex hull from a starting tetrahedron, taking the points in index order. Faces hold
// indices into the caller's point array and an outward plane, and a point farther than the
// tolerance above some planes replaces those faces with a cone from itself to their outline.
// Replaced faces stay in the list with their alive flag cleared, so face indices remain valid
// throughout, and just the live ones are turned into triangles at the end.
struct Face {
    int a, b, c;
    V3 normal;  // unit, outward
    double offset;
    bool alive = true;
};

Face MakeFace(const std::vector<V3>& p, int a, int b, int c)
{
    const V3 normal = Normalized(Cross(p[b] - p[a], p[c] - p[a]));
    return Face{a, b, c, normal, Dot(normal, p[a])};
}

// Signed distance from the face's plane, positive on the outer side because the normal is a unit
// vector pointing out.
double Height(const Face& face, const V3& point) { return Dot(face.normal, point) - face.offset; }

// Four points spanning a volume: the extremes along x, then the farthest from their line and plane.
bool FindStartingTetrahedron(const std::vector<V3>& p, double tolerance, std::array<int, 4>& corners)
{
    int low = 0, high = 0;
    for (int i = 1; i < static_cast<int>(p.size()); ++i) {
        if (p[i].x < p[low].x)
            low = i;
        if (p[i].x > p[high].x)
            high = i;
    }
    const V3 axis = p[high] - p[low];
    int third = -1, fourth = -1;
    // Starting at the tolerance means a candidate must lie farther away than that to be chosen. If
    // all x are equal, low and high are the same point, axis is zero and every distance is 0, so
    // the search ends with false, as fits points in one plane.
    double best = tolerance;
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        const double d = Length(Cross(axis, p[i] - p[low])) / std::max(Length(axis), 1e-300);
        if (d > best) {
            best = d;
            third = i;
        }
    }
    if (third < 0)
        return false;
    const V3 planeNormal = Normalized(Cross(axis, p[third] - p[low]));
    best = tolerance;
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        const double d = std::abs(Dot(planeNormal, p[i] - p[low]));
        if (d > best) {
            best = d;
            fourth = i;
        }
    }
    if (fourth < 0)
        return false;
    corners = {low, high, third, fourth};
    return true;
}

}  // namespace

std::vector<HullTriangle> ConvexHull(const std::vector<V3>& points, double tolerance)
{
    std::array<int, 4> t{};
    if (points.size() < 4 || !FindStartingTetrahedron(points, tolerance, t))
        return {};

    std::vector<Face> faces;
    const int order[4][3] = {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {0, 2, 3}};
    // The mean of the four corners lies within the tetrahedron, so a face that sees it at positive
    // height is wound inwards and gets two corners swapped.
    const V3 inside = (points[t[0]] + points[t[1]] + points[t[2]] + points[t[3]]) * 0.25;
    for (const auto& f : order) {
        Face face = MakeFace(points, t[f[0]], t[f[1]], t[f[2]]);
        if (Height(face, inside) > 0.0)
            face = MakeFace(points, t[f[0]], t[f[2]], t[f[1]]);
        faces.push_back(face);
    }

    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        std::vector<int> visible;
        for (int f = 0; f < static_cast<int>(faces.size()); ++f)
            if (faces[f].alive && Height(faces[f], points[i]) > tolerance)
                visible.push_back(f);
        if (visible.empty())
            continue;
        // Directed edges of the visible faces; those whose reverse is not among them form the horizon.
        std::map<std::pair<int, int>, int> edges;
        // Faces (0,1,2) and (0,2,3) share 2-0 and 0-2, which cancel, leaving the horizon 0-1, 1-2,
        // 2-3, 3-0 and so four new faces.
        for (int f : visible) {
            const Face& face = faces[f];
            edges[{face.a, face.b}] = f;
            edges[{face.b, face.c}] = f;
            edges[{face.c, face.a}] = f;
        }
        for (int f : visible)
            faces[f].alive = false;
        for (const auto& entry : edges) {
            const auto& [a, b] = entry.first;
            // The horizon edge keeps the direction it had in the removed face, so the new triangle
            // is wound outwards too and runs opposite to the surviving neighbour along that edge.
            if (edges.count({b, a}) == 0)
                faces.push_back(MakeFace(points, a, b, i));
        }
    }

    std::vector<HullTriangle> hull;
    for (const Face& face : faces)
        if (face.alive)
            hull.push_back({points[face.a], points[face.b], points[face.c]});
    return hull;
}
