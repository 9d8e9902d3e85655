// scene_loading.cpp -- the view's one-time load: overlay pictures, scene models, the fleet and fixed OpenGL state
#include "view/tu_t_form_area.h"

#include "model/scene_files.h"
#include "model/gl/texture.h"
#include "sim/game_random.h"
#include "view/fixed_gl_state.h"
#include "view/gl_model_load_host.h"
#include "view/hud.h"

#include <wx/app.h>

#include <GL/gl.h>

#include <algorithm>

void TuTFormArea::LoadScene()
{
    if (m_sceneLoaded != 0 || !MakeContextCurrent()) {
        return;
    }
    LoadSceneAssets();
    m_hud->SetCockpit(ReadCockpitCover(m_textureIds[kCockpitTexture]));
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
    SceneTextures textures;
    textures.Load(directory + kRadarPictureName, m_textureIds[++m_textureCount]);
    textures.Load(directory + kCockpitPictureName, m_textureIds[++m_textureCount]);
    Model* const models[kSceneModelCount] = {&m_shipModels[kShipModel], &m_background, &m_laserModel,
                                             &m_explosionModels[kHitExplosion], &m_explosionModels[kShipExplosion]};
    GlModelLoadHost host(textures);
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
    player.Place(0.0f, 0.0f, 0.0f, DrawAiPick(GameRandom), -90.0f, 0.0f, 0.0f, 0.0f);
    player.SetInput(kThrust, 0.0f);
    m_round.Ships()[1]->PlaceAt(0.0f, 0.0f, -15.0f);
    m_round.Ships()[1]->SetCoordinate(kPitch, 0.0f);
    m_round.Ships()[2]->PlaceAt(0.0f, 100.0f, -7.0f);
    m_round.Ships()[2]->SetCoordinate(kPitch, 180.0f);
}
