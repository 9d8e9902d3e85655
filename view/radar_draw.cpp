// radar_draw.cpp -- the two small radar displays in the top corners of the view
#include "view/radar_draw.h"

#include "view/overlay_quad.h"

#include <GL/gl.h>

namespace {

constexpr float kCornerFraction = 0.8f;  // the corners start at 80 % of the width and height
constexpr float kSizeFraction = 0.2f;

// Ahead is -z in eye coordinates; a ship exactly abeam is on neither radar.
bool OnSide(RadarSide side, const float* radarVec)
{
    return side == RadarSide::Front ? radarVec[2] < 0.0f : radarVec[2] > 0.0f;
}

void DrawContactDots(RadarSide side, const RadarContacts& contacts)
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_POINTS);
    glColor3f(1.0f, 0.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glColor3f(0.8f, 0.0f, 0.0f);
    for (unsigned i = 0; i < contacts.count; ++i) {
        if (static_cast<int>(i) == contacts.cameraShip) {
            continue;
        }
        const float* radarVec = contacts.ships[i]->GetRadarVec();
        if (OnSide(side, radarVec)) {
            glVertex3f(radarVec[0], radarVec[1], 0.0f);
        }
    }
    glEnd();
}

}  // namespace

PixelBox RadarBox(RadarSide side, int viewWidth, int viewHeight)
{
    const int top = static_cast<int>(kCornerFraction * viewHeight);
    const int height = static_cast<int>(kSizeFraction * viewHeight);
    if (side == RadarSide::Front) {
        return {0, top, viewWidth / 5, height};
    }
    return {static_cast<int>(kCornerFraction * viewWidth), top, static_cast<int>(kSizeFraction * viewWidth), height};
}

void DrawRadar(RadarSide side, int viewWidth, int viewHeight, unsigned int radarTexture, const RadarContacts& contacts)
{
    const double aspect = static_cast<double>(viewWidth) / viewHeight;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const PixelBox corner = RadarBox(side, viewWidth, viewHeight);
    glViewport(corner.x, corner.y, corner.width, corner.height);
    glOrtho(-aspect, aspect, -1.0, 1.0, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    DrawOverlayQuad(radarTexture);
    DrawContactDots(side, contacts);
}
