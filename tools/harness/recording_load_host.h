// recording_load_host.h -- a model loader host that records what the loader asked for and reported
#pragma once

#include "model/model.h"

#include <wx/string.h>

#include <string>
#include <vector>

// Pictures are recorded by path instead of becoming textures; the n-th gets the texture name
// kFirstPictureName + n.
class RecordingLoadHost : public ModelLoadHost {
public:
    static constexpr unsigned int kFirstPictureName = 1000;

    void LoadPicture(const wxString& path, int, unsigned int& textureName) override
    {
        pictures.push_back(path);
        textureName = kFirstPictureName + unsigned(pictures.size());
    }
    void ReportOpenFailed(const wxString& fileName) override { openFailures.push_back(fileName); }
    void ReportProblem(const wxString&, int lineNumber, const wxString& problem) override
    {
        problemLines.push_back(lineNumber);
        problems.push_back(std::to_string(lineNumber) + ": " + problem.utf8_string());
    }

    std::vector<wxString> pictures;
    std::vector<wxString> openFailures;
    std::vector<int> problemLines;      // in the order reported
    std::vector<std::string> problems;  // "line: what", in the same order
};
