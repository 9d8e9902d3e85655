// mesh.cpp -- grid triangulation, fan caps and crease-aware vertex normals
#include "mesh.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

// Builds triangle meshes from point grids and loops and computes their vertex normals. New
// triangles start with flat normals, one direction for all three corners, and slivers without area
// are dropped on the way in. Smoothing is a separate later step that compares positions across the
// whole mesh, so parts to be blended together must be appended first. The face normal used
// throughout is left unnormalised: its length is twice the triangle's area.
V3 FaceNormal(const MeshTriangle& triangle)
{
    return Cross(triangle.v[1].position - triangle.v[0].position, triangle.v[2].position - triangle.v[0].position);
}

MeshVertex Vertex(const GridPoint& point) { return MeshVertex{point.position, {}, {}, point.s, point.t}; }

void AddIfNotFlat(Mesh& mesh, const GridPoint& a, const GridPoint& b, const GridPoint& c, int texture)
{
    MeshTriangle triangle{{Vertex(a), Vertex(b), Vertex(c)}, texture};
    const V3 normal = FaceNormal(triangle);
    if (Length(normal) < 1e-12)
        return;
    for (MeshVertex& v : triangle.v)
        v.normal = Normalized(normal);
    mesh.triangles.push_back(triangle);
}

// Positions are matched on a 1e-6 grid so that seam copies of a point count as one.
using PositionKey = std::tuple<long long, long long, long long>;

PositionKey KeyOf(const V3& p)
{
    return {std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6)};
}

}  // namespace

void Mesh::Append(const Mesh& other) { triangles.insert(triangles.end(), other.triangles.begin(), other.triangles.end()); }

// Works in two passes: the first gathers the faces round each position, the second averages them
// for each corner. Just the normals change, so the order of triangles does not affect which faces
// are found.
void Mesh::SmoothNormals(double creaseDegrees)
{
    const double cosCrease = std::cos(creaseDegrees * kPi / 180.0);
    std::map<PositionKey, std::vector<V3>> facesAt;  // area-weighted face normals around each position
    for (const MeshTriangle& triangle : triangles)
        for (const MeshVertex& v : triangle.v)
            facesAt[KeyOf(v.position)].push_back(FaceNormal(triangle));
    for (MeshTriangle& triangle : triangles) {
        const V3 own = Normalized(FaceNormal(triangle));
        for (MeshVertex& v : triangle.v) {
            V3 sum;
            for (const V3& face : facesAt[KeyOf(v.position)])
                if (Dot(Normalized(face), own) >= cosCrease)
                    sum += face;
            v.normal = Normalized(sum);
        }
    }
}

// Returns one point per triangle corner, so a shared corner appears several times.
std::vector<V3> Mesh::Positions() const
{
    std::vector<V3> points;
    for (const MeshTriangle& triangle : triangles)
        for (const MeshVertex& v : triangle.v)
            points.push_back(v.position);
    return points;
}

// Each row must be at least as long as the one before it, as columns are counted on the upper row
// and read from both. Fewer than two rows give an empty mesh. Three rows of nine points make 2 x 8
// quads, at most 32 triangles.
Mesh GridSurface(const std::vector<std::vector<GridPoint>>& rows, bool flip, int texture)
{
    Mesh mesh;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (size_t j = 0; j + 1 < rows[i].size(); ++j) {
            const GridPoint& a = rows[i][j];
            const GridPoint& b = rows[i][j + 1];
            const GridPoint& c = rows[i + 1][j + 1];
            const GridPoint& d = rows[i + 1][j];
            // Both halves share the diagonal a-c; flipping swaps the last two corners of each to
            // turn the winding round.
            if (flip) {
                AddIfNotFlat(mesh, a, c, b, texture);
                AddIfNotFlat(mesh, a, d, c, texture);
            } else {
                AddIfNotFlat(mesh, a, b, c, texture);
                AddIfNotFlat(mesh, a, c, d, texture);
            }
        }
    return mesh;
}

// The loop must repeat its first point at the end to close, so nine points make eight triangles.
// Each triangle is tested against outward by itself, so the loop may run either way round.
Mesh CapFan(const std::vector<GridPoint>& loop, const GridPoint& centre, const V3& outward, int texture)
{
    Mesh mesh;
    for (size_t j = 0; j + 1 < loop.size(); ++j) {
        const MeshTriangle probe{{Vertex(centre), Vertex(loop[j]), Vertex(loop[j + 1])}, texture};
        if (Dot(FaceNormal(probe), outward) >= 0.0)
            AddIfNotFlat(mesh, centre, loop[j], loop[j + 1], texture);
        else
            AddIfNotFlat(mesh, centre, loop[j + 1], loop[j], texture);
    }
    return mesh;
}
