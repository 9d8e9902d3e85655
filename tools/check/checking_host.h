// checking_host.h -- the model loader's host for the checker: problems become findings, pictures and
// triangles are kept with their lines for the checks that follow the load
#pragma once

#include "model/model.h"
#include "tools/check/scene_check.h"

#include <map>
#include <vector>

class CheckingHost : public ModelLoadHost {
public:
    explicit CheckingHost(Findings& findings) : m_findings(findings) {}

    // Gives each picture a texture name of its own, so that a table entry leads back to it.
    void LoadPicture(const wxString& path, int lineNumber, unsigned int& textureName) override;
    void ReportOpenFailed(const wxString&) override {}
    void ReportProblem(const wxString& fileName, int lineNumber, const wxString& problem) override;
    void MarkerRead(int objectId, int lineNumber) override;
    void TriangleAdded(const ModelTriangle& triangle, int objectId, int lineNumber) override;

    // The pictures named so far, by texture name.
    const std::map<unsigned int, PictureUse>& Pictures() const { return m_pictures; }
    std::map<unsigned int, PictureUse>& Pictures() { return m_pictures; }
    // The triangles of the model being loaded, which StartModel names.
    const std::vector<TriangleLine>& Triangles() const { return m_triangles; }
    // The line of the last sphere record the model took; 0 for none.
    int SphereLine() const { return m_sphereLine; }
    void StartModel(const wxString& fileName)
    {
        m_modelFile = fileName;
        m_triangles.clear();
        m_sphereLine = 0;
    }

private:
    Findings& m_findings;
    std::map<unsigned int, PictureUse> m_pictures;
    std::vector<TriangleLine> m_triangles;
    wxString m_modelFile;
    int m_sphereLine = 0;
};
