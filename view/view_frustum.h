// view_frustum.h -- which objects can show in the picture, so that the frame skips the ones that cannot
#pragma once

#include "model/geometry.h"
#include "model/model.h"

// The six planes of the projection's view volume, in eye coordinates.
class ViewFrustum {
public:
    // projection: the current projection matrix, column-major.
    explicit ViewFrustum(const Matrix4f& projection);

    // False only when the sphere lies wholly outside the volume, so nothing of what it holds is drawn.
    bool MayShow(const Vec3f& centre, float radius) const;

private:
    Plane m_planes[6];  // inside where a*x + b*y + c*z + d >= 0
};

// What the camera of one frame sees: the world-to-eye transform and the view volume.
struct CameraView {
    Matrix4f eye;
    ViewFrustum frustum;

    // Whether an object whose vertices lie within reach of its origin can show under its eye-space matrix.
    bool MayShow(const Matrix4f& inEye, float reach) const
    {
        return frustum.MayShow(Vec3f{inEye[12], inEye[13], inEye[14]}, reach);
    }
};

// The distance from the object's origin to its farthest vertex: the sphere of that radius round the
// origin holds the whole object. 0 for an empty slot.
float ObjectReach(const ModelObject* object);
