// gl_model_load_host.cpp -- pictures become textures, unreadable model files a message box
#include "view/gl_model_load_host.h"

#include "model/texture.h"

#include <wx/msgdlg.h>

#include <cstdio>

void GlModelLoadHost::LoadPicture(const wxString& path, unsigned int& textureName)
{
    LoadTexture(path, textureName);
}

void GlModelLoadHost::ReportOpenFailed(const wxString&)
{
    wxMessageBox("Open failed", "Fatal error", wxOK | wxICON_ERROR, nullptr);
}

void GlModelLoadHost::ReportProblem(const wxString& fileName, int lineNumber, const wxString& problem)
{
    std::fprintf(stderr, "%s:%d: %s\n", fileName.utf8_str().data(), lineNumber, problem.utf8_str().data());
}
