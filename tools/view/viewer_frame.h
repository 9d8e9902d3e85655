// viewer_frame.h -- vexa-view's window: the model on the left, the checker's findings on the right, and the menus
#pragma once

#include "tools/check/findings.h"

#include <wx/frame.h>

#include <vector>

class ModelCanvas;
class wxChoice;
class wxListBox;

// Menu ids of the viewer's commands.
enum ViewerCommand {
    ID_RELOAD_SCENE = wxID_HIGHEST + 1,
    ID_SHOW_SPHERE,
    ID_SHOW_PARTS,
    ID_SHOW_GUNS,
    ID_SHOW_ORIGIN,
};

class ViewerFrame : public wxFrame {
public:
    // Reads the scene at once; a directory that is no scene gets the checker's message in a box.
    explicit ViewerFrame(const wxString& sceneDir);

    // Reads the scene again from disk and checks it again. It never writes a file.
    void Reload();

    ModelCanvas& Canvas() { return *m_canvas; }
    wxChoice& ModelChoice() { return *m_modelChoice; }
    wxListBox& FindingList() { return *m_findingList; }

private:
    void BuildMenus();
    void FillFindingList();

    void OnReload(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnOverlaySwitch(wxCommandEvent& event);
    void OnModelChosen(wxCommandEvent& event);
    void OnFindingSelected(wxCommandEvent& event);

    wxString m_sceneDir;
    std::vector<Finding> m_findings;
    ModelCanvas* m_canvas;
    wxChoice* m_modelChoice;
    wxListBox* m_findingList;

    wxDECLARE_EVENT_TABLE();
};
