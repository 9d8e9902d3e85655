// mesh_orientation.cpp -- per-face orientation against a reference point, and translation
#include "mesh_orientation.h"

#include <utility>

// Turns triangles to face away from an interior point, which the caller supplies for each
// centroid, and shifts whole meshes. Triangles are judged one by one, so their initial winding
// need not agree.
void OrientAway(Mesh& mesh, const std::function<V3(const V3& centroid)>& interiorNear)
{
    for (MeshTriangle& triangle : mesh.triangles) {
        const V3 a = triangle.v[0].position, b = triangle.v[1].position, c = triangle.v[2].position;
        const V3 centroid = (a + b + c) * (1.0 / 3.0);
        if (Dot(Cross(b - a, c - a), centroid - interiorNear(centroid)) < 0.0) {
            // Whole vertices are swapped, so colours and texture coordinates move with their
            // positions; the normals are negated to match the new winding.
            std::swap(triangle.v[1], triangle.v[2]);
            for (MeshVertex& v : triangle.v)
                v.normal = -v.normal;
        }
    }
}

void Translate(Mesh& mesh, const V3& offset)
{
    for (MeshTriangle& triangle : mesh.triangles)
        for (MeshVertex& v : triangle.v)
            v.position += offset;
}
