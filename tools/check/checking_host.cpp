// checking_host.cpp -- records what the loader reads, so that the checks can name each line
#include "tools/check/checking_host.h"

#include "model/scene_problem.h"

// Keeps what the model loader passes on, together with its line: problems become findings at once,
// while pictures and triangles wait for later checks.
void CheckingHost::LoadPicture(const wxString& path, int lineNumber, unsigned int& textureName)
{
    // Entries are never removed here, so names run 1, 2, 3 and 0 stays free for an empty table
    // entry.
    textureName = unsigned(m_pictures.size()) + 1;
    m_pictures[textureName] = {path, ProblemPlace(m_modelFile, lineNumber), false};
}

void CheckingHost::ReportProblem(const wxString& fileName, int lineNumber, const wxString& problem)
{
    m_findings.Error(ProblemPlace(fileName, lineNumber), problem);
}

void CheckingHost::MarkerRead(int objectId, int lineNumber)
{
    if (objectId == kSphereId) {
        m_sphereLine = lineNumber;
    }
}

void CheckingHost::TriangleAdded(const ModelTriangle& triangle, int objectId, int lineNumber)
{
    m_triangles.push_back({triangle, objectId, lineNumber});
}
