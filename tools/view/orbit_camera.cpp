// orbit_camera.cpp -- a camera that circles a point of the model, for dragging, the wheel and Home
#include "tools/view/orbit_camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the view as a target, two angles and a distance, and turns them into OpenGL matrices.
// Frame sets the reach by which the home distance, the zoom limits and the clip planes scale.
// Apply leaves the model-view matrix mode current, and ApplyFacing relies on that because it sets
// no mode itself.
constexpr float kHomeYaw = -30.0f;
constexpr float kHomePitch = 20.0f;
constexpr float kHomeDistancePerReach = 3.0f;
constexpr float kDegreesPerPixel = 0.5f;
constexpr float kZoomPerStep = 0.9f;
constexpr float kFieldOfView = 45.0f;
// Near and far planes as fractions and multiples of the model's reach.
constexpr float kNearPerReach = 0.01f;
constexpr float kFarPerReach = 100.0f;
constexpr float kMinReach = 0.001f;

}  // namespace

void OrbitCamera::Frame(float reach)
{
    // A NaN or infinite reach would spoil the distance and both planes, so 1 stands in for it.
    m_reach = std::isfinite(reach) ? std::max(reach, kMinReach) : 1.0f;
    Reset();
}

void OrbitCamera::Reset()
{
    m_target = Vec3f();
    m_yaw = kHomeYaw;
    m_pitch = kHomePitch;
    m_distance = kHomeDistancePerReach * m_reach;
}

void OrbitCamera::Orbit(int dx, int dy)
{
    m_yaw += kDegreesPerPixel * float(dx);
    m_pitch = std::clamp(m_pitch + kDegreesPerPixel * float(dy), -90.0f, 90.0f);
}

void OrbitCamera::Zoom(float steps)
{
    // At reach 2 one step takes the home distance of 6 to 5.4, within limits of 0.04 and 100.
    m_distance = std::clamp(m_distance * std::pow(kZoomPerStep, steps), kNearPerReach * m_reach * 2.0f,
                            kFarPerReach * m_reach * 0.5f);
}

void OrbitCamera::Apply(int width, int height) const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfView, double(width) / std::max(height, 1), kNearPerReach * m_reach,
                   kFarPerReach * m_reach + m_distance);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A vertex meets these calls last to first: target to the origin, yaw, pitch, then back by the
    // distance.
    glTranslatef(0.0f, 0.0f, -m_distance);
    glRotatef(m_pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(m_yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-m_target.x, -m_target.y, -m_target.z);
}

void OrbitCamera::ApplyFacing() const
{
    glLoadIdentity();
    glTranslatef(-m_target.x, -m_target.y, -m_distance - m_target.z);
}
