// prg_settings.h -- the Program Settings dialog: scene directory and language, kept for the next start, and the
// player's sound and controls, in effect at once
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "dialogs/directory_chooser.h"
#include "dialogs/keys_page.h"
#include "dialogs/player_settings.h"

class SoundControlsPage;
class wxComboBox;
class wxStaticText;

// The dialog's own controls, by id; OK and Cancel are the toolkit's.
enum {
    ID_LANGUAGE = 10000,
    ID_CHANGE_PATH = 10001,
    ID_SETTINGS_PAGES = 10002,
};

// Shown modally. Its notebook's first page holds the directory and the language: OK after a change there writes
// both keys and tells the user to restart, then ends with 1. The other pages' changes (sound and controls, keys,
// display) go to `apply` at once; OK stores those that changed, without a word. The Keys page reads newly
// pressed pad buttons from `readPadButton`, where given. Cancel and the close box end with 0, write nothing and apply the
// settings the dialog opened with again. The caller destroys the dialog after ShowModal.
class PrgSettings : public wxDialog {
public:
    PrgSettings(wxWindow* parent, wxWindowID id, const wxString& title,
                DirectoryChooser chooseDirectory = ChooseDirectoryWithDialog, PlayerSettingsApplier apply = {},
                PadButtonReader readPadButton = {});

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnChangePath(wxCommandEvent& event);
    void OnLanguageText(wxCommandEvent& event);
    wxWindow* CreateProgramPage(wxWindow* parent, const wxString& scenePath, long language);

    DirectoryChooser m_chooseDirectory;
    wxArrayString m_languages;
    wxStaticText* m_pathLabel = nullptr;
    wxComboBox* m_languageCombo = nullptr;
    bool m_changed = false;
    PlayerSettingsApplier m_apply;
    PlayerSettings m_openedSettings;
    PlayerSettings m_settings;  // as the pages show them
    SoundControlsPage* m_soundPage = nullptr;

    wxDECLARE_EVENT_TABLE();
};
