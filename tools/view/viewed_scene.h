// viewed_scene.h -- the scene's five models, loaded with their pictures as the game loads them
#pragma once

#include "model/scene_files.h"
#include "tools/view/viewed_model.h"

#include <wx/string.h>

#include <array>
#include <memory>

class ViewedScene {
public:
    // Both need the OpenGL context current: the pictures become textures, and go with the models.
    void Load(const wxString& sceneDir);
    void Clear();

    bool IsLoaded() const { return m_models[0] != nullptr; }
    const ViewedModel& Get(int sceneModel) const { return *m_models[sceneModel]; }
    const unsigned int* TextureTable() const { return m_textures; }

private:
    std::array<std::unique_ptr<ViewedModel>, kSceneModelCount> m_models;
    unsigned int m_textures[kTextureTableSize] = {};
    int m_textureCount = 0;
};
