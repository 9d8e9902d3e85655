// scene_render.cpp -- one frame from the camera ship's cockpit: background, ships, lasers, glow, cockpit, radars
#include "view/tu_t_form_area.h"

#include "sim/game_random.h"
#include "view/fixed_gl_state.h"
#include "view/gl_motion.h"
#include "view/overlay_quad.h"
#include "view/radar_draw.h"

#include <GL/gl.h>

namespace {

constexpr float kExplosionBehindCentre = 2.0f;  // the ship explosion sits this far beyond the ship's centre

}  // namespace

bool TuTFormArea::DrawFrame(float dt)
{
    if (!MakeContextCurrent()) {
        return false;
    }
    LoadScene();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    FrameTextures textures{0, m_textureIds};

    Matrix4f projection;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);

    // The window may have moved to a screen of another scale.
    SetPixelScale(GetContentScaleFactor());
    // A replay being watched runs the frames' share of the simulation as recorded; its paints only draw.
    m_frameSimulates = !IsWatching();
    if (m_frameSimulates) {
        m_recorder.Frame(dt);
        m_sinceFrame = 0.0f;
    }
    DrawBackground(textures);
    Ship& cameraShip = *m_round.Ships()[m_cameraShip];
    if (m_frameSimulates) {
        ApplyPendingMotion(cameraShip);
    }
    CameraView camera{Matrix4f{}, ViewFrustum(projection)};
    InvertRigid(cameraShip.GetMatrix(), camera.eye);
    Matrix4f background;
    InverseRotation(cameraShip.GetMatrix(), background);
    DrawLasers(cameraShip, camera, textures);
    // The next frame draws its background under this matrix too.
    glLoadMatrixf(background.m);
    DrawOtherShips(camera, textures);
    DrawTranslucentStage(camera, dt, textures);
    DrawOverlays(viewport[2], viewport[3]);
    DrawHud(dt);
    return true;
}

void TuTFormArea::DrawBackground(FrameTextures& textures)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawOpaqueObject(m_background.body, textures);
    // The background lies behind everything, however near its triangles are.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void TuTFormArea::DrawLasers(Ship& ship, const CameraView& camera, FrameTextures& textures)
{
    for (int g = 0; g < kLasersPerShip; ++g) {
        Laser& laser = *ship.GetLaser(g);
        if (!laser.IsInFlight()) {
            continue;
        }
        if (m_frameSimulates) {
            ApplyPendingMotion(laser);
        }
        Matrix4f inEye;
        MultiplyAffine(camera.eye, laser.GetMatrix(), inEye);
        if (camera.MayShow(inEye, m_laserReach)) {
            glLoadMatrixf(inEye.m);
            DrawOpaqueObject(m_laserModel.body, textures);
        }
    }
}

void TuTFormArea::DrawOtherShips(const CameraView& camera, FrameTextures& textures)
{
    for (unsigned i = 0; i < m_round.ShipCount(); ++i) {
        if (static_cast<int>(i) == m_cameraShip) {
            continue;  // the view is from inside its hull
        }
        Ship& ship = *m_round.Ships()[i];
        glPushMatrix();
        if (m_frameSimulates) {
            ApplyPendingMotion(ship);
        }
        Matrix4f inEye;
        MultiplyAffine(camera.eye, ship.GetMatrix(), inEye);
        ship.UpdateRadarVec(inEye);
        if (ship.IsHullVisible() && camera.MayShow(inEye, m_shipReach)) {
            glLoadMatrixf(inEye.m);
            DrawOpaqueObject(m_shipModels[kShipModel].body, textures);
        }
        DrawLasers(ship, camera, textures);
        glPopMatrix();
    }
}

void TuTFormArea::DrawTranslucentStage(const CameraView& camera, float dt, FrameTextures& textures)
{
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    for (unsigned i = 0; i < m_round.ShipCount(); ++i) {
        Ship& ship = *m_round.Ships()[i];
        Matrix4f inEye;
        MultiplyAffine(camera.eye, ship.GetMatrix(), inEye);
        glLoadMatrixf(inEye.m);
        if (ship.IsHullVisible() && static_cast<int>(i) != m_cameraShip && camera.MayShow(inEye, m_shipReach)) {
            DrawTranslucentObject(m_shipModels[kShipModel].transparentBody, textures);
        }
        const bool wasExploding = ship.IsExploding();
        if (m_frameSimulates) {
            m_round.AdvanceEffects(i, dt, GameRandom);
        }
        if (!wasExploding) {
            DrawHitSparks(ship, inEye, textures);
        } else if (ship.IsExploding()) {
            DrawShipExplosion(ship, inEye, textures);
        }
    }
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
}

void TuTFormArea::DrawShipExplosion(Ship& ship, const Matrix4f& inEye, FrameTextures& textures)
{
    // Facing the camera, and over everything drawn so far.
    m_shipMatrix[12] = inEye[12];
    m_shipMatrix[13] = inEye[13];
    m_shipMatrix[14] = inEye[14] - kExplosionBehindCentre;
    glDisable(GL_DEPTH_TEST);
    glLoadMatrixf(m_shipMatrix.m);
    DrawExplosionObject(m_explosionModels[kShipExplosion].body, ship.GetExplosionAge(), textures);
    glEnable(GL_DEPTH_TEST);
}

void TuTFormArea::DrawHitSparks(Ship& ship, const Matrix4f& inEye, FrameTextures& textures)
{
    for (const auto& spark : ship.GetSparks()) {
        if (!spark->IsActive()) {
            continue;
        }
        glLoadMatrixf(inEye.m);
        const Vec3f& at = spark->GetPosition();
        glTranslatef(at.x, at.y, at.z);
        DrawExplosionObject(m_explosionModels[kHitExplosion].body, spark->GetAge(), textures);
    }
}

void TuTFormArea::DrawBackgroundAndCockpit()
{
    if (!MakeContextCurrent()) {
        return;
    }
    LoadScene();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    FrameTextures textures{0, m_textureIds};
    DrawBackground(textures);
    // The state in which the translucent stage hands the frame to the overlays.
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST);
    glDepthMask(GL_FALSE);
    BeginOverlays();
    DrawOverlayQuad(m_textureIds[kCockpitTexture]);
    EndOverlays(viewport[2], viewport[3]);
    glBindTexture(GL_TEXTURE_2D, 0);  // every frame starts from texture 0
}

void TuTFormArea::DrawOverlays(int viewWidth, int viewHeight)
{
    // The cockpit over the whole view; its picture's alpha test lets the scene show through the window.
    BeginOverlays();
    DrawOverlayQuad(m_textureIds[kCockpitTexture]);

    const RadarContacts contacts{m_round.Ships(), m_round.ShipCount(), m_cameraShip};
    DrawRadar(RadarSide::Front, viewWidth, viewHeight, m_textureIds[kRadarTexture], contacts);
    DrawRadar(RadarSide::Rear, viewWidth, viewHeight, m_textureIds[kRadarTexture], contacts);

    EndOverlays(viewWidth, viewHeight);
}

// The overlays are drawn in the view's own square: x and y from -1 to 1.
void TuTFormArea::BeginOverlays()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void TuTFormArea::EndOverlays(int viewWidth, int viewHeight)
{
    glViewport(0, 0, viewWidth, viewHeight);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_LIGHTING);
}
