// scene_loading.cpp -- the view's one-time load: overlay pictures, scene models, the 64 ships and fixed OpenGL state
#include "view/tu_t_form_area.h"

#include "app/scene_files.h"
#include "model/texture.h"
#include "view/gl_model_load_host.h"

#include <wx/app.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The state every frame starts from; the frame switches blending and the alpha test on and off itself.
void SetFixedGlState()
{
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPolygonOffset(-1.0f, 0.0f);
    glPolygonMode(GL_FRONT, GL_FILL);

    const GLfloat noLight[] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat sceneAmbient[] = {0.2f, 0.2f, 0.2f, 0.0f};
    const GLfloat backMaterial[] = {1.0f, 1.0f, 1.0f, 0.0f};
    const GLfloat frontMaterial[] = {0.5f, 0.5f, 0.5f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, noLight);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, backMaterial);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, frontMaterial);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);

    glPointSize(3.0f);
    glBindTexture(GL_TEXTURE_2D, 0);

    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);

    // Translucent drawing adds each fragment's colour weighted by its alpha. (GL_SRC_ALPHA, GL_DST_ALPHA)
    // does that only where the colour buffer has no alpha channel (destination alpha reads 1); GL_ONE
    // gives the same sum on every pixel format.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
}

}  // namespace

void TuTFormArea::LoadScene()
{
    if (m_sceneLoaded != 0 || !MakeContextCurrent()) {
        return;
    }
    LoadSceneAssets();
    m_shipReach = std::max(ObjectReach(m_shipModels[kShipModel].body),
                           ObjectReach(m_shipModels[kShipModel].transparentBody));
    m_laserReach = ObjectReach(m_laserModel.body);
    CreateShips();
    PlaceFirstShips();
    m_sceneLoaded = 1;
    // Until now the idle loop was left quiet: a running game starts ticking.
    wxWakeUpIdle();

    SetFixedGlState();
    SetViewportAndProjection(GetClientSize());
    // The first frame's background is seen from here.
    glTranslatef(0.0f, 0.0f, -50.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
}

void TuTFormArea::LoadSceneAssets()
{
    // A missing file is reported by the loaders themselves; loading goes on with what there is.
    const wxString directory = m_scenePath + "/";
    LoadTexture(directory + kRadarPictureName, m_textureIds[++m_textureCount]);
    LoadTexture(directory + kCockpitPictureName, m_textureIds[++m_textureCount]);
    Model* const models[kSceneModelCount] = {&m_shipModels[kShipModel], &m_background, &m_laserModel,
                                             &m_explosionModels[kHitExplosion], &m_explosionModels[kShipExplosion]};
    GlModelLoadHost host;
    for (int k = 0; k < kSceneModelCount; ++k) {
        models[k]->Load(directory + kSceneModelFiles[k], m_textureIds, m_textureCount, host);
    }
}

void TuTFormArea::CreateShips()
{
    m_round.CreateFleet(m_shipModels[kShipModel]);
    for (const auto& ship : m_round.Ships()) {
        ship->SetSoundEvents(&m_soundEvents);
    }
}

void TuTFormArea::PlaceFirstShips()
{
    Ship& player = *m_round.Ships()[0];
    player.Place(0.0f, 0.0f, 0.0f, DrawAiPick(std::rand), -90.0f, 0.0f, 0.0f, 0.0f);
    player.SetInput(3, 0.0f);
    m_round.Ships()[1]->PlaceAt(0.0f, 0.0f, -15.0f);
    m_round.Ships()[1]->SetCoordinate(0, 0.0f);
    m_round.Ships()[2]->PlaceAt(0.0f, 100.0f, -7.0f);
    m_round.Ships()[2]->SetCoordinate(0, 180.0f);
}
