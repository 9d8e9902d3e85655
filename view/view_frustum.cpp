// view_frustum.cpp -- which objects can show in the picture, so that the frame skips the ones that cannot
#include "view/view_frustum.h"

#include <algorithm>
#include <cmath>

namespace {

// Row i of a column-major matrix, taken as a plane.
Plane Row(const Matrix4f& m, int i)
{
    return {m[i], m[4 + i], m[8 + i], m[12 + i]};
}

Plane Combine(const Plane& p, const Plane& q, float sign)
{
    Plane sum{p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d};
    const float length = std::sqrt(sum.a * sum.a + sum.b * sum.b + sum.c * sum.c);
    if (length > 0.0f) {
        sum.a /= length;
        sum.b /= length;
        sum.c /= length;
        sum.d /= length;
    }
    return sum;
}

}  // namespace

ViewFrustum::ViewFrustum(const Matrix4f& projection)
{
    // A clip-space point is inside where -w <= x, y, z <= w: each bound is w +- one row.
    const Plane w = Row(projection, 3);
    for (int axis = 0; axis < 3; ++axis) {
        m_planes[2 * axis] = Combine(w, Row(projection, axis), 1.0f);
        m_planes[2 * axis + 1] = Combine(w, Row(projection, axis), -1.0f);
    }
}

bool ViewFrustum::MayShow(const Vec3f& centre, float radius) const
{
    for (const Plane& plane : m_planes) {
        const float distance = plane.a * centre.x + plane.b * centre.y + plane.c * centre.z + plane.d;
        if (distance < -radius) {
            return false;
        }
    }
    return true;
}

float ObjectReach(const ModelObject* object)
{
    float reach2 = 0.0f;
    if (object != nullptr) {
        for (const auto& triangle : object->triangles) {
            for (const ModelVertex& vertex : triangle->v) {
                const Vec3f& p = vertex.position;
                reach2 = std::max(reach2, p.x * p.x + p.y * p.y + p.z * p.z);
            }
        }
    }
    return std::sqrt(reach2);
}
