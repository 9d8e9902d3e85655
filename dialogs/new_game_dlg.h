// new_game_dlg.h -- the New Game dialog: who flies ship 0, how many ships, how many minutes
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "view/new_game_settings.h"

class wxButton;
class wxComboBox;
class wxNotebook;
class wxSpinCtrl;

// The dialog's controls, by id.
enum {
    ID_NOTEBOOK = 1001,
    ID_DEATHMATCH_PAGE = 1002,
    ID_PLAYER = 1004,
    ID_SHIP_COUNT = 1007,
    ID_TIME = 1010,
    ID_CANCEL = 1015,
    ID_OK = 1016,
};

// The style the New Game command opens the dialog with.
constexpr long kNewGameDlgStyle =
    wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER | wxDIALOG_NO_PARENT;

// Shown modally; OK writes the choice into the caller's record and ends with 1, Cancel and the
// close box end with 0 and write nothing. The caller destroys the dialog after ShowModal.
class NewGameDlg : public wxDialog {
public:
    NewGameDlg(wxWindow* parent, wxWindowID id, const wxString& title, NewGameSettings* settings,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = kNewGameDlgStyle);

private:
    wxWindow* CreateDeathMatchPage(wxWindow* parent);

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    NewGameSettings* m_settings;
    wxArrayString m_playerChoices;
    wxNotebook* m_notebook = nullptr;
    wxComboBox* m_playerCombo = nullptr;
    wxSpinCtrl* m_shipCountSpin = nullptr;
    wxSpinCtrl* m_timeSpin = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
