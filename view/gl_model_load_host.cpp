// gl_model_load_host.cpp -- pictures become textures, unreadable model files a message box
#include "view/gl_model_load_host.h"

#include "model/scene_problem.h"
#include "model/gl/texture.h"

#include <wx/msgdlg.h>

void GlModelLoadHost::LoadPicture(const wxString& path, int, unsigned int& textureName)
{
    m_textures.Load(path, textureName);
}

void GlModelLoadHost::ReportOpenFailed(const wxString&)
{
    // The path is ignored, so the box reads the same for every file; loading goes on only once the
    // player has closed it, since wxMessageBox blocks until then.
    wxMessageBox("Open failed", "Fatal error", wxOK | wxICON_ERROR, nullptr);
}

void GlModelLoadHost::ReportProblem(const wxString& fileName, int lineNumber, const wxString& problem)
{
    PrintProblem(fileName, lineNumber, problem);
}
