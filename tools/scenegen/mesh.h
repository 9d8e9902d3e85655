// mesh.h -- triangle soups with colours, normals and texture coordinates, and surfaces built from grids
#pragma once

#include "vector3.h"

#include <vector>

struct VertexColour {
    double r = 1.0, g = 1.0, b = 1.0;
};

struct MeshVertex {
    V3 position;
    V3 normal;
    VertexColour colour;
    double s = 0.0, t = 0.0;
};

// Vertices run counter-clockwise seen from the side the normals face.
struct MeshTriangle {
    MeshVertex v[3];
    int texture = 0;  // texture number within its model file; 0 = untextured
};

struct Mesh {
    std::vector<MeshTriangle> triangles;

    void Append(const Mesh& other);
    // Vertex normals from the faces around each corner, leaving edges sharper than creaseDegrees sharp.
    void SmoothNormals(double creaseDegrees);
    std::vector<V3> Positions() const;
};

struct GridPoint {
    V3 position;
    double s = 0.0, t = 0.0;
};

// A surface through rows of points: quad (i, j) joins rows i, i + 1 and columns j, j + 1. With
// flip false the faces look to the side of (column direction) x (row direction). Zero-area
// halves of quads (at a pole) are left out.
Mesh GridSurface(const std::vector<std::vector<GridPoint>>& rows, bool flip, int texture);

// A flat fan closing a loop of points, seen counter-clockwise from the side `outward` points to.
Mesh CapFan(const std::vector<GridPoint>& loop, const GridPoint& centre, const V3& outward, int texture);
