// viewer_frame.cpp -- vexa-view's window: the model on the left, the checker's findings on the right, and the menus
#include "tools/view/viewer_frame.h"

#include "model/scene_files.h"
#include "tools/check/scene_dir.h"
#include "tools/view/model_canvas.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

namespace {

// Builds the window and passes data between the scene directory, the checker, the list and the
// canvas. Reload is the centre: it checks the directory, keeps the findings, fills the list from
// them and hands both directory and findings to the canvas. The constructor, the menu command and
// the canvas's change callback all go through it. List rows and m_findings share one order, so a
// selected row leads straight to its finding.
constexpr int kFrameWidth = 1000;
constexpr int kFrameHeight = 620;
constexpr int kListWidth = 340;

// The finding as vexa-check prints it, with the place named from the scene directory.
wxString ListLine(const Finding& finding, const wxString& sceneDir)
{
    wxString place = finding.place;
    // The rest is written only when the prefix matches, so a place outside the directory stays
    // whole. With sceneDir "a/b", "a/b/c" becomes "c".
    place.StartsWith(sceneDir + "/", &place);
    const char* severity = finding.severity == Finding::Severity::Error ? "error" : "warning";
    return place + ": " + severity + ": " + finding.message;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ViewerFrame, wxFrame)
    EVT_MENU(ID_RELOAD_SCENE, ViewerFrame::OnReload)
    EVT_MENU(wxID_EXIT, ViewerFrame::OnQuit)
    EVT_MENU_RANGE(ID_SHOW_SPHERE, ID_SHOW_ORIGIN, ViewerFrame::OnOverlaySwitch)
    EVT_CHOICE(wxID_ANY, ViewerFrame::OnModelChosen)
    EVT_LISTBOX(wxID_ANY, ViewerFrame::OnFindingSelected)
wxEND_EVENT_TABLE()
// clang-format on

ViewerFrame::ViewerFrame(const wxString& sceneDir)
    : wxFrame(nullptr, wxID_ANY, "vexa-view: " + sceneDir, wxDefaultPosition, wxSize(kFrameWidth, kFrameHeight)),
      m_sceneDir(sceneDir)
{
    BuildMenus();
    CreateStatusBar();
    wxPanel* side = new wxPanel(this);
    m_modelChoice = new wxChoice(side, wxID_ANY);
    // Entries go in the order of kSceneModelFiles, because OnModelChosen passes the selected
    // position to the canvas as the model's number.
    for (const char* model : kSceneModelFiles) {
        m_modelChoice->Append(model);
    }
    m_modelChoice->SetSelection(kShipModelFile);
    m_findingList = new wxListBox(side, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, -1), 0, nullptr,
                                  wxLB_SINGLE | wxLB_HSCROLL);
    wxBoxSizer* sideSizer = new wxBoxSizer(wxVERTICAL);
    sideSizer->Add(m_modelChoice, 0, wxEXPAND | wxALL, 4);
    sideSizer->Add(m_findingList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    side->SetSizer(sideSizer);

    // Child windows belong to their wxWidgets parent, which deletes them; the frame's pointers do
    // not own them.
    m_canvas = new ModelCanvas(this);
    // After the paint that found it, not inside it.
    m_canvas->OnSceneChanged([this] { CallAfter([this] { Reload(); }); });
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_canvas, 1, wxEXPAND);
    sizer->Add(side, 0, wxEXPAND);
    SetSizer(sizer);
    // Home and the wheel act on the model from the start.
    m_canvas->SetFocus();
    // Reload writes to the status bar, the list and the canvas, so it has to come after all three
    // are made.
    Reload();
}

void ViewerFrame::BuildMenus()
{
    wxMenu* file = new wxMenu;
    file->Append(ID_RELOAD_SCENE, "&Reload scene\tF5");
    file->AppendSeparator();
    file->Append(wxID_EXIT, "&Quit\tCtrl+Q");
    wxMenu* view = new wxMenu;
    view->AppendCheckItem(ID_SHOW_SPHERE, "Bounding &sphere");
    view->AppendCheckItem(ID_SHOW_PARTS, "Collision &parts");
    view->AppendCheckItem(ID_SHOW_GUNS, "&Gun mounts");
    view->AppendCheckItem(ID_SHOW_ORIGIN, "&Origin");
    // Walks the ids as a range, as the event table does, so the four ID_SHOW_ values must stay
    // consecutive in ViewerCommand. All start checked, matching the defaults of OverlaySwitches.
    for (int id = ID_SHOW_SPHERE; id <= ID_SHOW_ORIGIN; ++id) {
        view->Check(id, true);
    }
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(view, "&View");
    SetMenuBar(bar);
}

void ViewerFrame::Reload()
{
    // Emptied first, so that a directory that is no scene leaves no old findings behind.
    m_findings.clear();
    const wxString notAScene = NotASceneBecause(m_sceneDir);
    if (!notAScene.empty()) {
        m_canvas->ShowNothing();
        SetStatusText(notAScene);
        FillFindingList();
        // The box blocks until it is dismissed, so the canvas and the list are emptied before it
        // opens.
        wxMessageBox(notAScene, "vexa-view", wxOK | wxICON_ERROR, this);
        return;
    }
    // Taken before the checker reads anything, so that a save during the check shows up in the
    // comparison below.
    const SceneStamp checked = StampOf(m_sceneDir);
    Findings findings(Findings::Echo::Quiet);
    CheckWholeScene(m_sceneDir, findings);
    m_findings = findings.List();
    SetStatusText(m_sceneDir + ": " + findings.Summary());
    FillFindingList();
    // The stamp is passed on only if the directory looks the same after the check as before it. If
    // a file was saved in between, the findings may not fit the files, and the canvas gets an
    // empty stamp instead.
    m_canvas->ShowScene(m_sceneDir, m_findings, StampOf(m_sceneDir) == checked ? checked : SceneStamp());
}

void ViewerFrame::FillFindingList()
{
    m_findingList->Clear();
    for (const Finding& finding : m_findings) {
        m_findingList->Append(ListLine(finding, m_sceneDir));
    }
}

void ViewerFrame::OnReload(wxCommandEvent&) { Reload(); }

void ViewerFrame::OnQuit(wxCommandEvent&) { Close(); }

// Serves all four switches: it reads every check mark afresh instead of asking which item was
// clicked, so the canvas gets the full set each time.
void ViewerFrame::OnOverlaySwitch(wxCommandEvent&)
{
    const wxMenuBar& bar = *GetMenuBar();
    OverlaySwitches overlays;
    overlays.sphere = bar.IsChecked(ID_SHOW_SPHERE);
    overlays.parts = bar.IsChecked(ID_SHOW_PARTS);
    overlays.guns = bar.IsChecked(ID_SHOW_GUNS);
    overlays.origin = bar.IsChecked(ID_SHOW_ORIGIN);
    m_canvas->SetOverlays(overlays);
}

void ViewerFrame::OnModelChosen(wxCommandEvent&)
{
    m_canvas->ShowModel(m_modelChoice->GetSelection());
}

void ViewerFrame::OnFindingSelected(wxCommandEvent&)
{
    const int index = m_findingList->GetSelection();
    // wxNOT_FOUND is negative and is ruled out before the cast to size_t.
    if (index == wxNOT_FOUND || size_t(index) >= m_findings.size()) {
        return;
    }
    m_canvas->SelectFinding(m_findings[index]);
    // The finding may concern another model than the one shown, so the choice follows the canvas
    // after the selection. Setting it from code sends no choice event, so OnModelChosen does not
    // run.
    m_modelChoice->SetSelection(m_canvas->ShownModel());
}
