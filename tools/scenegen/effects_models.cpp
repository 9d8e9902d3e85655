// effects_models.cpp -- laser.kzm (a glowing bolt along +y) and the two explosion models on their atlases
#include "scene_assets.h"

#include "kzm_writer.h"
#include "mesh_orientation.h"

#include <cmath>

namespace {

// The explosion animation starts in the atlas's top-left cell: s 0..0.25, t 0.75..1.
constexpr double kCellS = 0.25;
constexpr double kCellTopT = 1.0;

struct BoltRing {
    double y;
    double radius;
    VertexColour colour;
};

// The head leads at +y, the tail trails behind the laser's position.
constexpr BoltRing kBoltRings[] = {
    {-5.0, 0.0, {0.55, 0.04, 0.02}}, {-4.0, 0.12, {0.9, 0.14, 0.05}}, {-1.2, 0.22, {1.0, 0.35, 0.15}},
    {0.2, 0.22, {1.0, 0.78, 0.55}},  {0.7, 0.0, {1.0, 0.95, 0.8}},
};

Mesh Bolt()
{
    constexpr int kSegments = 8;
    std::vector<std::vector<GridPoint>> rows;
    for (const BoltRing& ring : kBoltRings) {
        std::vector<GridPoint> points;
        for (int j = 0; j <= kSegments; ++j) {
            const double a = 2.0 * kPi * j / kSegments;
            points.push_back({{ring.radius * std::cos(a), ring.y, ring.radius * std::sin(a)}});
        }
        rows.push_back(points);
    }
    Mesh bolt = GridSurface(rows, false, 0);
    OrientAway(bolt, [](const V3& c) { return V3{0.0, c.y, 0.0}; });
    for (MeshTriangle& triangle : bolt.triangles)
        for (MeshVertex& v : triangle.v) {
            size_t ring = 0;
            while (ring + 1 < std::size(kBoltRings) && std::fabs(kBoltRings[ring].y - v.position.y) > 1e-9)
                ++ring;
            v.colour = kBoltRings[ring].colour;
        }
    bolt.SmoothNormals(80.0);
    return bolt;
}

// A square of half-size h spanning the two unit axes a and b, mapped onto the first atlas cell.
Mesh AtlasQuad(const V3& a, const V3& b, double h, int texture)
{
    const GridPoint corners[4] = {{(-a - b) * h, 0.0, kCellTopT - kCellS},
                                  {(a - b) * h, kCellS, kCellTopT - kCellS},
                                  {(a + b) * h, kCellS, kCellTopT},
                                  {(b - a) * h, 0.0, kCellTopT}};
    Mesh quad = GridSurface({{corners[0], corners[1]}, {corners[3], corners[2]}}, false, texture);
    const V3 normal = Normalized(Cross(a, b));
    for (MeshTriangle& triangle : quad.triangles)
        for (MeshVertex& v : triangle.v)
            v.normal = normal;
    return quad;
}

bool SaveAtlasModel(const std::string& directory, const std::string& modelName, const std::string& pictureName,
                    const std::vector<std::pair<V3, V3>>& planes, double halfSize)
{
    KzmFile file;
    const int texture = file.AddTexture(pictureName);
    Mesh mesh;
    for (const auto& [a, b] : planes)
        mesh.Append(AtlasQuad(a, b, halfSize, texture));
    file.AddMesh(mesh, 1);
    return file.Save(directory + "/" + modelName);
}

}  // namespace

bool WriteLaser(const std::string& directory)
{
    KzmFile file;
    file.AddMesh(Bolt(), 1);
    return file.Save(directory + "/laser.kzm");
}

bool WriteExplosions(const std::string& directory)
{
    const V3 x{1.0, 0.0, 0.0}, y{0.0, 1.0, 0.0}, z{0.0, 0.0, 1.0};
    // The hit flash shows from every side: three crossed squares. The ship explosion always faces the
    // camera, so one square in the x-y plane, wider than the ship, is enough.
    return SaveAtlasModel(directory, "explode.kzm", "spark.jpg", {{x, y}, {y, z}, {z, x}}, 1.8) &&
           SaveAtlasModel(directory, "shipexplode.kzm", "fireball.jpg", {{x, y}}, 18.0) &&
           PaintSparkAtlas(directory + "/spark.jpg") && PaintFireballAtlas(directory + "/fireball.jpg");
}
