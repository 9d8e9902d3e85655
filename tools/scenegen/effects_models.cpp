// effects_models.cpp -- laser.kzm (a glowing bolt along +y) and the two explosion models on their atlases
#include "scene_assets.h"

#include "kzm_writer.h"
#include "mesh_orientation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The explosion animation starts in the atlas's top-left cell: s 0..0.25, t 0.75..1.
constexpr double kCellS = 0.25;
constexpr double kCellTopT = 1.0;

// The bolt is a tapered capsule: round ends keep some of its surface facing any eye, and the light
// comes from the eye, so a bolt seen end-on (as the pilot sees his own shots) still glows.
constexpr double kTailY = -5.0, kHeadY = 0.6;
constexpr double kTailRadius = 0.13, kHeadRadius = 0.22;

VertexColour BoltColour(double y)
{
    const double f = std::clamp((y - kTailY) / (kHeadY - kTailY), 0.0, 1.0);
    const double warm = f * f * f;
    return {1.0, 0.3 + 0.65 * warm, 0.12 + 0.68 * warm};
}

// Rings from the tail's pole round the tail cap, along the body and round the head cap to its pole.
std::vector<std::pair<double, double>> BoltProfile()
{
    constexpr int kCapSteps = 4;
    std::vector<std::pair<double, double>> rings;  // y, radius
    const double tailCentre = kTailY + kTailRadius, headCentre = kHeadY - kHeadRadius;
    for (int k = 0; k <= kCapSteps; ++k) {
        const double a = 0.5 * kPi * k / kCapSteps;
        rings.push_back({tailCentre - kTailRadius * std::cos(a), kTailRadius * std::sin(a)});
    }
    for (int k = kCapSteps; k >= 0; --k) {
        const double a = 0.5 * kPi * k / kCapSteps;
        rings.push_back({headCentre + kHeadRadius * std::cos(a), kHeadRadius * std::sin(a)});
    }
    return rings;
}

Mesh Bolt()
{
    constexpr int kSegments = 8;
    std::vector<std::vector<GridPoint>> rows;
    for (const auto& [y, radius] : BoltProfile()) {
        std::vector<GridPoint> points;
        for (int j = 0; j <= kSegments; ++j) {
            const double a = 2.0 * kPi * j / kSegments;
            points.push_back({{radius * std::cos(a), y, radius * std::sin(a)}});
        }
        rows.push_back(points);
    }
    Mesh bolt = GridSurface(rows, false, 0);
    OrientAway(bolt, [](const V3& c) { return V3{0.0, std::clamp(c.y, kTailY + kTailRadius, kHeadY - kHeadRadius), 0.0}; });
    for (MeshTriangle& triangle : bolt.triangles)
        for (MeshVertex& v : triangle.v)
            v.colour = BoltColour(v.position.y);
    bolt.SmoothNormals(60.0);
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
