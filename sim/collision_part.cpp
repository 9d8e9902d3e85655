// collision_part.cpp -- which side of a part's face a point lies on, with the hit test's own plane operations
#include "sim/collision_part.h"

FaceSide SideOfFace(const ModelTriangle& face, const Vec3f& point)
{
    Plane plane;
    if (!face.GetPlane(plane)) {
        return FaceSide::Degenerate;
    }
    // A segment of no length, clipped as a laser's is: wholly outside, or kept.
    ModelLine still;
    still.start = still.end = point;
    Vec3f distances;
    return still.IntersectPlane(distances, plane) < 0 ? FaceSide::Outside : FaceSide::Inside;
}
