// gl_model_load_host.h -- the game's model loading host: OpenGL textures and message boxes
#pragma once

#include "model/model.h"

class SceneTextures;

class GlModelLoadHost : public ModelLoadHost {
public:
    // Pictures become textures of textures, which outlives the host.
    explicit GlModelLoadHost(SceneTextures& textures) : m_textures(textures) {}
    // Needs the game view's OpenGL context current.
    void LoadPicture(const wxString& path, int lineNumber, unsigned int& textureName) override;
    // A modal "Fatal error" box without a parent; ReportProblem has put the reason on standard error.
    void ReportOpenFailed(const wxString& fileName) override;
    // One line on standard error for the scene's author; the player is not interrupted.
    void ReportProblem(const wxString& fileName, int lineNumber, const wxString& problem) override;

private:
    SceneTextures& m_textures;
};
