// viewed_model.cpp -- how far a model reaches from its origin, so that the camera can frame it
#include "tools/view/viewed_model.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexes a model's records by their file line and measures how far the model reaches from its
// origin.
float Length(const Vec3f& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

void ViewedModel::IndexLines()
{
    // The indexes hold positions in the two vectors, so they must be rebuilt when those change. If
    // a line number repeats, emplace keeps the first record.
    triangleOfLine.clear();
    lineRecordOfLine.clear();
    for (size_t k = 0; k < triangles.size(); ++k) {
        triangleOfLine.emplace(triangles[k].lineNumber, k);
    }
    for (size_t k = 0; k < lineRecords.size(); ++k) {
        lineRecordOfLine.emplace(lineRecords[k].lineNumber, k);
    }
}

float ReachOf(const ViewedModel& viewed)
{
    const BoundingSphere sphere = viewed.model.GetBoundingSphere();
    // A centre 3 units out with radius -2 reaches 5.
    float reach = Length(sphere.centre) + std::fabs(sphere.radius);
    for (const TriangleLine& t : viewed.triangles) {
        for (const ModelVertex& vertex : t.triangle.v) {
            reach = std::max(reach, Length(vertex.position));
        }
    }
    return reach;
}
