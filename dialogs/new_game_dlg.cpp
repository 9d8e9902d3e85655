// new_game_dlg.cpp -- the New Game dialog: layout and the OK, Cancel and close handlers
#include "dialogs/new_game_dlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "dialogs/choice_match.h"
#include "sim/fleet_size.h"

namespace {

const wxSize kPageSize(304, 200);
const wxSize kButtonSize(75, 25);

// Adds a control to a row of the page, centred with a 5 pixel border.
void AddToRow(wxSizer* row, wxWindow* control)
{
    row->Add(control, 0, wxALIGN_CENTER | wxALL, 5);
}

}  // namespace

wxBEGIN_EVENT_TABLE(NewGameDlg, wxDialog)
    EVT_BUTTON(ID_OK, NewGameDlg::OnOK)
    EVT_BUTTON(ID_CANCEL, NewGameDlg::OnCancel)
    EVT_CLOSE(NewGameDlg::OnClose)
wxEND_EVENT_TABLE()

NewGameDlg::NewGameDlg(wxWindow* parent, wxWindowID id, const wxString& title, NewGameSettings* settings,
                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_settings(settings)
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);

    m_playerChoices.Add(wxGetTranslation("Human"));
    m_playerChoices.Add(wxGetTranslation("Computer"));

    m_notebook = new wxNotebook(panel, ID_NOTEBOOK, wxDefaultPosition, kPageSize, wxNB_LEFT);
    m_notebook->AddPage(CreateDeathMatchPage(m_notebook), "DeathMatch");
    // The buttons have their own ids, so the toolkit is told which confirm and cancel: Return then
    // presses OK and Escape Cancel. A default button must already be inside the dialog's window.
    m_okButton->SetDefault();
    SetAffirmativeId(ID_OK);
    SetEscapeId(ID_CANCEL);

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(m_notebook, 1, wxEXPAND, 0);

    SetTitle("New Game");
    SetSize(8, 8, 320, 300);
    panel->SetSizer(panelSizer);
    panelSizer->Fit(this);
    panelSizer->SetSizeHints(this);
    Centre(wxBOTH);
}

wxWindow* NewGameDlg::CreateDeathMatchPage(wxWindow* parent)
{
    auto* page = new wxPanel(parent, ID_DEATHMATCH_PAGE, wxDefaultPosition, kPageSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    auto* playerRow = new wxBoxSizer(wxHORIZONTAL);
    AddToRow(playerRow, new wxStaticText(page, wxID_ANY, "Player"));
    m_playerCombo = new wxComboBox(page, ID_PLAYER, "Human", wxDefaultPosition, wxSize(145, 23), m_playerChoices,
                                   wxCB_DROPDOWN);
    AddToRow(playerRow, m_playerCombo);
    pageSizer->Add(playerRow, 0, wxALIGN_CENTER | wxALL, 5);

    auto* shipRow = new wxBoxSizer(wxHORIZONTAL);
    AddToRow(shipRow, new wxStaticText(page, wxID_ANY, "Num. of ships"));
    m_shipCountSpin = new wxSpinCtrl(page, ID_SHIP_COUNT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 1, kFleetSize, 4);
    AddToRow(shipRow, m_shipCountSpin);
    pageSizer->Add(shipRow, 0, wxALIGN_CENTER | wxALL, 5);

    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    AddToRow(timeRow, new wxStaticText(page, wxID_ANY, "Time"));
    m_timeSpin = new wxSpinCtrl(page, ID_TIME, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                1, 240, 15);
    AddToRow(timeRow, m_timeSpin);
    AddToRow(timeRow, new wxStaticText(page, wxID_ANY, "Minutes"));
    pageSizer->Add(timeRow, 0, wxALIGN_CENTER | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_okButton = new wxButton(page, ID_OK, "OK", wxDefaultPosition, kButtonSize);
    AddToRow(buttonRow, m_okButton);
    AddToRow(buttonRow, new wxButton(page, ID_CANCEL, "Cancel", wxDefaultPosition, kButtonSize));
    pageSizer->Add(buttonRow, 0, wxALIGN_CENTER | wxALL, 5);  // right and centre together only warn

    page->SetSizer(pageSizer);
    return page;
}

void NewGameDlg::OnOK(wxCommandEvent&)
{
    m_settings->gameMode = m_notebook->GetSelection();
    m_settings->playerKind = ChoicePosition(m_playerChoices, m_playerCombo->GetValue());
    m_settings->shipCount = m_shipCountSpin->GetValue();
    m_settings->timeMinutes = m_timeSpin->GetValue();
    EndModal(1);
}

void NewGameDlg::OnCancel(wxCommandEvent&)
{
    EndModal(0);
}

// The close box ends the dialog like Cancel; the caller still owns it and destroys it once.
void NewGameDlg::OnClose(wxCloseEvent&)
{
    EndDialog(0);
}
