// prg_settings.h -- the Program Settings dialog: scene directory and language, kept for the next start
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "dialogs/directory_chooser.h"

class wxComboBox;
class wxStaticText;

// The dialog's own controls, by id; OK and Cancel are the toolkit's.
enum {
    ID_LANGUAGE = 10000,
    ID_CHANGE_PATH = 10001,
};

// Shown modally; OK after a change writes both keys and tells the user to restart, then ends with 1.
// Cancel and the close box end with 0 and write nothing. The caller destroys the dialog after ShowModal.
class PrgSettings : public wxDialog {
public:
    PrgSettings(wxWindow* parent, wxWindowID id, const wxString& title,
                DirectoryChooser chooseDirectory = ChooseDirectoryWithDialog);

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnChangePath(wxCommandEvent& event);
    void OnLanguageText(wxCommandEvent& event);

    DirectoryChooser m_chooseDirectory;
    wxArrayString m_languages;
    wxStaticText* m_pathLabel = nullptr;
    wxComboBox* m_languageCombo = nullptr;
    bool m_changed = false;

    wxDECLARE_EVENT_TABLE();
};
