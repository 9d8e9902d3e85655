// ship_model.cpp -- ship1.kzm: hull (object 1), exhaust glow (2), collision solids (500..), sphere (600), guns (700)
#include "scene_assets.h"

#include "kzm_writer.h"
#include "mesh_orientation.h"
#include "ship_hull.h"
#include "ship_shape.h"

#include "model/object_ids.h"

#include <algorithm>
#include <cmath>

namespace {


// Assembles the ship's model file and then has its hull picture painted. WriteShip builds each
// mesh in design coordinates and shifts it to the pilot's eye just before adding it. The shifted
// points of the body and of the collision solids are pooled, and EnclosingSphere turns that pool
// into one stored sphere; the glow stays out of it.
struct Sphere {
    V3 centre;
    double radius;
};

// Centre of the bounding box, radius to the farthest point with a little room, rounded up to 0.01.
Sphere EnclosingSphere(const std::vector<V3>& points)
{
    V3 low = points.front(), high = points.front();
    for (const V3& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    V3 centre = (low + high) * 0.5;
    // Rounding comes before the radius is measured, so the radius holds for the rounded centre.
    centre = {std::round(centre.x * 100.0) / 100.0, std::round(centre.y * 100.0) / 100.0,
              std::round(centre.z * 100.0) / 100.0};
    double radius = 0.0;
    for (const V3& p : points)
        radius = std::max(radius, Length(p - centre));
    // A farthest distance of 7.234 grows to 7.306 and is stored as 7.31.
    return {centre, std::ceil(radius * 1.01 * 100.0) / 100.0};
}

}  // namespace

bool WriteShip(const std::string& directory)
{
    const std::string pictureName = "ship_hull.jpg";
    KzmFile file;
    const int hullTexture = file.AddTexture(pictureName);
    const HullPieces hull = BuildHull(hullTexture);
    const V3 toEye = -kPilotEye;

    Mesh body = hull.All();
    Translate(body, toEye);
    file.AddMesh(body, kBodyId);
    Mesh glow = BuildEngineGlow();
    Translate(glow, toEye);
    file.AddMesh(glow, kTransparentBodyId);

    std::vector<V3> solidPoints = body.Positions();
    // Built from the unshifted hull, so each part needs its own shift below.
    std::vector<Mesh> parts = BuildCollisionParts(hull);
    for (size_t i = 0; i < parts.size(); ++i) {
        Translate(parts[i], toEye);
        file.AddMesh(parts[i], kFirstPartId + static_cast<int>(i));
        const std::vector<V3> partPoints = parts[i].Positions();
        solidPoints.insert(solidPoints.end(), partPoints.begin(), partPoints.end());
    }

    const Sphere sphere = EnclosingSphere(solidPoints);
    // The radius is stored as the distance between the marker's two points.
    file.AddMarker(sphere.centre, sphere.centre + V3{sphere.radius, 0.0, 0.0}, kSphereId);
    for (const V3& gun : kGunPositions) {
        const V3 muzzle = gun + toEye;
        file.AddMarker(muzzle, muzzle + V3{0.0, 0.0, -1.0}, kGunMountId);
    }
    // A failed save skips the painting.
    return file.Save(directory + "/ship1.kzm") && PaintHullPicture(directory + "/" + pictureName);
}
