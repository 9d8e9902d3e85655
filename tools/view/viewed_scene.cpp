// viewed_scene.cpp -- the game's loader and texture reading, with every record's line kept for the findings
#include "tools/view/viewed_scene.h"

#include "model/gl/texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>

namespace {

// The game's two overlay pictures take the table's first entries; the models' pictures follow, as in the game.
constexpr int kOverlayPictures = 2;

// Pictures become textures; what is wrong with a file is the checker's to say, so the viewer stays quiet.
class ViewerLoadHost : public ModelLoadHost {
public:
    ViewerLoadHost(ViewedModel& viewed, SceneTextures& textures) : m_viewed(viewed), m_textures(textures) {}

    void LoadPicture(const wxString& path, int, unsigned int& textureName) override
    {
        m_textures.Load(path, textureName);
    }
    void ReportOpenFailed(const wxString&) override {}
    void TriangleAdded(const ModelTriangle& triangle, int objectId, int lineNumber) override
    {
        m_viewed.triangles.push_back({triangle, objectId, lineNumber});
    }
    void LineRecordRead(const ModelLine& line, int kind, int objectId, int lineNumber) override
    {
        m_viewed.lineRecords.push_back({line, kind, objectId, lineNumber});
    }

private:
    ViewedModel& m_viewed;
    SceneTextures& m_textures;
};

}  // namespace

void ViewedScene::Load(const wxString& sceneDir)
{
    Clear();
    m_textureCount = kOverlayPictures;
    SceneTextures textures;
    for (int k = 0; k < kSceneModelCount; ++k) {
        m_models[k] = std::make_unique<ViewedModel>();
        ViewerLoadHost host(*m_models[k], textures);
        m_models[k]->model.Load(sceneDir + "/" + kSceneModelFiles[k], m_textures, m_textureCount, host);
        m_models[k]->IndexLines();
    }
}

void ViewedScene::Clear()
{
    if (m_textureCount > kOverlayPictures) {
        glDeleteTextures(m_textureCount - kOverlayPictures, m_textures + kOverlayPictures + 1);
    }
    std::fill(std::begin(m_textures), std::end(m_textures), 0u);
    m_textureCount = 0;
    for (auto& model : m_models) {
        model.reset();
    }
}
