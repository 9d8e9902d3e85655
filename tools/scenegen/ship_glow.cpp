// ship_glow.cpp -- the exhaust flame: nested cones whose 10 % layers add up to a bright core
#include "ship_hull.h"

#include "mesh_orientation.h"
#include "ship_shape.h"

#include <cmath>

namespace {

// Builds the glowing exhaust from five nested cones behind the nozzle and three flat discs at
// fixed depths. Both shapes take their outline from the fuselage section at the tail through
// OpeningPoint, so the flame follows the shape of the nozzle. Cone and HeatDisc set positions,
// colours and winding, and FaceNormals fills in the normals once everything has been joined.
struct FlameLayer {
    double length;
    double scale;  // of the nozzle opening
    VertexColour colour;
};

// Length and scale shrink together, so each cone lies inside the one before it and the layers
// overlap most near the axis.
constexpr FlameLayer kLayers[] = {
    {3.4, 0.80, {1.0, 0.40, 0.12}}, {2.8, 0.70, {1.0, 0.55, 0.20}}, {2.2, 0.58, {1.0, 0.75, 0.40}},
    {1.6, 0.45, {0.80, 0.88, 1.0}}, {1.1, 0.32, {0.85, 0.92, 1.0}},
};
constexpr double kHeatDiscZ[] = {6.35, 6.55, 6.75};
constexpr int kSegments = 16;

V3 OpeningPoint(int j, double scale, double z)
{
    const double phi = 2.0 * kPi * j / kSegments;
    // The outline is taken at the tail and only then moved to z, so it does not change with depth.
    // With j equal to kSegments it meets the first point again.
    V3 p = FuselagePoint(phi, kTailZ, scale);
    p.z = z;
    return p;
}

Mesh Cone(const FlameLayer& layer)
{
    const FuselageSection section = FuselageSectionAt(kTailZ);
    const V3 tip{0.0, section.centreY, kTailZ + layer.length};
    Mesh cone;
    for (int j = 0; j < kSegments; ++j) {
        MeshTriangle triangle;
        triangle.v[0].position = OpeningPoint(j, layer.scale, kTailZ - 0.05);
        triangle.v[1].position = OpeningPoint(j + 1, layer.scale, kTailZ - 0.05);
        triangle.v[2].position = tip;
        triangle.v[0].colour = triangle.v[1].colour = layer.colour;
        // The tip keeps 15 % of the colour, so the flame fades along its length.
        triangle.v[2].colour = {layer.colour.r * 0.15, layer.colour.g * 0.15, layer.colour.b * 0.15};
        cone.triangles.push_back(triangle);
    }
    OrientAway(cone, [&](const V3& c) { return V3{0.0, section.centreY, c.z}; });
    return cone;
}

Mesh HeatDisc(double z)
{
    const FuselageSection section = FuselageSectionAt(kTailZ);
    Mesh disc;
    for (int j = 0; j < kSegments; ++j) {
        MeshTriangle triangle;
        triangle.v[0].position = {0.0, section.centreY, z};
        triangle.v[1].position = OpeningPoint(j, 0.76, z);
        triangle.v[2].position = OpeningPoint(j + 1, 0.76, z);
        triangle.v[0].colour = {1.0, 0.75, 0.45};
        triangle.v[1].colour = triangle.v[2].colour = {0.9, 0.35, 0.1};
        disc.triangles.push_back(triangle);
    }
    // The interior point lies one unit towards the nose, which turns the disc to face backwards.
    OrientAway(disc, [](const V3& c) { return c - V3{0.0, 0.0, 1.0}; });
    return disc;
}

void FaceNormals(Mesh& mesh)
{
    for (MeshTriangle& triangle : mesh.triangles) {
        const V3 n = Normalized(Cross(triangle.v[1].position - triangle.v[0].position,
                                      triangle.v[2].position - triangle.v[0].position));
        for (MeshVertex& v : triangle.v)
            v.normal = n;
    }
}

}  // namespace

Mesh BuildEngineGlow()
{
    Mesh glow;
    for (const FlameLayer& layer : kLayers)
        glow.Append(Cone(layer));
    for (double z : kHeatDiscZ)
        glow.Append(HeatDisc(z));
    // Must follow the orienting, because the normals are computed from the winding.
    FaceNormals(glow);
    return glow;
}
