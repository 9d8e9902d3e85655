// orbit_camera.h -- a camera that circles a point of the model, for dragging, the wheel and Home
#pragma once

#include "model/geometry.h"

class OrbitCamera {
public:
    // The home view of a model that reaches `reach` units from its origin: the origin in the middle,
    // the whole model in sight, seen from above and in front.
    void Frame(float reach);
    void Reset();
    // A drag of dx, dy pixels turns the model about the point looked at.
    void Orbit(int dx, int dy);
    // Wheel steps towards the point (positive) or away from it.
    void Zoom(float steps);
    // Turns the view so that point is in the middle, keeping the angle and the distance.
    void LookAt(const Vec3f& point) { m_target = point; }

    // Sets the projection and the model-view matrix for a viewport of width x height.
    void Apply(int width, int height) const;
    // The model-view matrix of the same view without its turn, for what always faces the camera.
    void ApplyFacing() const;

private:
    float m_reach = 1.0f;
    Vec3f m_target;
    float m_yaw = 0.0f;    // degrees about the model's y axis
    float m_pitch = 0.0f;  // degrees about the view's x axis
    float m_distance = 1.0f;
};
