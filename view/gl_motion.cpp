// gl_motion.cpp -- turns the motion a ship or a laser has integrated since the last frame into its matrix
#include "view/gl_motion.h"

#include "sim/ship_motion.h"

#include <GL/gl.h>

void ApplyPendingMotion(Ship& ship)
{
    Matrix4f& matrix = ship.GetMatrix();
    // Replaces the top of the current stack, so model-view mode must already be set, or the
    // read-back below misses these turns.
    glLoadMatrixf(matrix.m);
    glRotatef(ship.GetMotionDelta(kPitch), 1.0f, 0.0f, 0.0f);
    glRotatef(ship.GetMotionDelta(kYaw), 0.0f, 1.0f, 0.0f);
    glRotatef(ship.GetMotionDelta(kRoll), 0.0f, 0.0f, 1.0f);
    // Each call multiplies on the right, so thrust follows the turned nose: from an identity
    // matrix, a yaw of 90 degrees sends it along -X.
    glTranslatef(0.0f, 0.0f, -ship.GetMotionDelta(kThrust));
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.m);
    ship.CommitMotion();
}

void ApplyPendingMotion(Laser& laser)
{
    Matrix4f& matrix = laser.GetMatrix();
    for (int axis = 0; axis < 3; ++axis) {
        // Elements 12 to 14 hold the translation, so the laser's own orientation does not turn the
        // step.
        matrix[12 + axis] += laser.GetMotionDelta(axis);
    }
    glLoadMatrixf(matrix.m);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.m);
    laser.CommitMotion();
}

void ApplyFleetMotionOnGlStack(ObjectArray<Ship>& ships, unsigned count)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyFleetMotionBy(ships, count, static_cast<void (*)(Ship&)>(ApplyPendingMotion),
                       static_cast<void (*)(Laser&)>(ApplyPendingMotion));
    glPopMatrix();
}
