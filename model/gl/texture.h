// texture.h -- pictures, with an optional "_alpha." companion for transparency, become OpenGL textures
#pragma once

#include "model/scene_budget.h"

#include <wx/string.h>

#include <map>

// Creates a texture from the picture at path and writes its name into entry. A missing
// picture, one larger than OpenGL takes, or one over what budget has left, still gets a name,
// bound to a texture without an image, which draws untextured. A picture that is there but
// cannot be read is reported on standard error.
// Needs a current OpenGL context; the new texture stays bound.
void LoadTexture(const wxString& path, unsigned int& entry, PixelBudget& budget);

// The textures of one scene, loaded within one pixel budget: each picture file is decoded once, and a
// path named again gets the texture it got the first time.
class SceneTextures {
public:
    // As LoadTexture; a texture already made for the same file is bound and its name written into entry.
    void Load(const wxString& path, unsigned int& entry);

private:
    std::map<wxString, unsigned int> m_loaded;  // by SamePictureKey
    PixelBudget m_budget;
};
