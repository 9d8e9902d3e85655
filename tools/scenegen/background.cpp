// background.kzm -- a sphere around the eye, seen from inside, textured with the six faces of the sky cube
#include "scene_assets.h"

#include "kzm_writer.h"
#include "mesh_orientation.h"
#include "sky_faces.h"

namespace {

// Far inside the far plane (20000) and far outside the distances at which ships fight.
constexpr double kSkyRadius = 8000.0;
constexpr int kFaceSteps = 8;

Mesh SkyFaceMesh(const SkyFace& face, int texture)
{
    std::vector<std::vector<GridPoint>> rows;
    for (int i = 0; i <= kFaceSteps; ++i) {
        const double v = 1.0 - 2.0 * i / kFaceSteps;
        std::vector<GridPoint> row;
        for (int j = 0; j <= kFaceSteps; ++j) {
            const double u = -1.0 + 2.0 * j / kFaceSteps;
            row.push_back({FaceDirection(face, u, v) * kSkyRadius, FaceS(u), FaceT(v)});
        }
        rows.push_back(row);
    }
    Mesh mesh = GridSurface(rows, false, texture);
    // Seen from the eye: counter-clockwise from inside, normals towards the eye, white so the
    // lighting leaves the pictures' own colours.
    OrientAway(mesh, [](const V3& c) { return c * 2.0; });
    for (MeshTriangle& triangle : mesh.triangles)
        for (MeshVertex& vertex : triangle.v)
            vertex.normal = -Normalized(vertex.position);
    return mesh;
}

}  // namespace

bool WriteBackground(const std::string& directory)
{
    KzmFile file;
    Mesh sky;
    for (const SkyFace& face : kSkyFaces)
        sky.Append(SkyFaceMesh(face, file.AddTexture(face.pictureName)));
    file.AddMesh(sky, 1);
    return file.Save(directory + "/background.kzm") && PaintSkyPictures(directory);
}
