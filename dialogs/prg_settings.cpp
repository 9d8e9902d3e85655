// prg_settings.cpp -- the Program Settings dialog: its two pages, directory choice, writing the keys, Cancel
#include "dialogs/prg_settings.h"

#include <utility>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/choice_match.h"
#include "dialogs/config_store.h"
#include "dialogs/display_page.h"
#include "dialogs/sound_controls_page.h"

namespace {

// Builds a modal dialog whose pages edit one shared copy of the player settings, m_settings, while
// m_openedSettings keeps the values it started from. An edit there takes effect at once through
// m_apply; OK hands both copies to the store, and Cancel applies the opened copy again. The scene
// directory and language take another path: their controls hold the pending values, m_changed
// notes an edit, and OK writes them.
void AddCentred(wxSizer* sizer, wxWindow* item)
{
    sizer->Add(item, 0, wxALIGN_CENTER | wxALL, 5);
}

void AddCentred(wxSizer* sizer, wxSizer* item)
{
    sizer->Add(item, 0, wxALIGN_CENTER | wxALL, 5);
}

}  // namespace

// The path button and language box sit on a page panel, but command events climb through the
// parent windows, so the dialog's table receives them.
wxBEGIN_EVENT_TABLE(PrgSettings, wxDialog)
    EVT_BUTTON(wxID_OK, PrgSettings::OnOK)
    EVT_BUTTON(wxID_CANCEL, PrgSettings::OnCancel)
    EVT_BUTTON(ID_CHANGE_PATH, PrgSettings::OnChangePath)
    EVT_TEXT(ID_LANGUAGE, PrgSettings::OnLanguageText)
wxEND_EVENT_TABLE()

PrgSettings::PrgSettings(wxWindow* parent, wxWindowID id, const wxString& title, DirectoryChooser chooseDirectory,
                         PlayerSettingsApplier apply, PadButtonReader readPadButton)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSTAY_ON_TOP | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER),
      m_chooseDirectory(std::move(chooseDirectory)),
      m_apply(std::move(apply)),
      m_openedSettings(ReadPlayerSettings()),
      m_settings(m_openedSettings)
{
    m_languages.Add("English");
    m_languages.Add("Spanish");
    const StoredSettings stored = ReadStoredSettings();

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    auto* pages = new wxNotebook(this, ID_SETTINGS_PAGES);
    pages->AddPage(CreateProgramPage(pages, stored.scenePath, stored.language), "Program");
    // The pages share this callback. It goes through m_soundPage, which is null until that page's
    // constructor has returned, so the sound page must not call it while being built. An empty
    // m_apply is skipped because calling it would throw.
    const auto changed = [this] {
        m_soundPage->ShowMuteKey();
        if (m_apply) {
            m_apply(m_settings);
        }
    };
    m_soundPage = new SoundControlsPage(pages, m_settings, changed);
    pages->AddPage(m_soundPage, "Sound and controls");
    pages->AddPage(new KeysPage(pages, m_settings, changed, std::move(readPadButton)), "Keys");
    pages->AddPage(new DisplayPage(pages, m_settings, changed), "Display");
    dialogSizer->Add(pages, 1, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    AddCentred(buttonRow, ok);
    AddCentred(buttonRow, new wxButton(this, wxID_CANCEL, "Cancel"));
    // Return presses OK and Escape Cancel, as do the close box.
    ok->SetDefault();
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    AddCentred(dialogSizer, buttonRow);

    SetTitle("Settings");
    SetSizer(dialogSizer);
    dialogSizer->Fit(this);
    Layout();
    // The border can be dragged, so the fitted size also becomes the minimum.
    dialogSizer->SetSizeHints(this);
    Centre(wxBOTH);
}

// The directory and the language, laid out as the dialog had them before it had pages.
wxWindow* PrgSettings::CreateProgramPage(wxWindow* parent, const wxString& scenePath, long language)
{
    auto* page = new wxPanel(parent);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    auto* pathColumn = new wxBoxSizer(wxVERTICAL);
    m_pathLabel = new wxStaticText(page, wxID_ANY, wxEmptyString);
    m_pathLabel->SetLabelText(scenePath);  // a path may hold '&'
    AddCentred(pathColumn, m_pathLabel);
    AddCentred(pathColumn, new wxButton(page, ID_CHANGE_PATH, "Change Program Path..."));
    AddCentred(pageSizer, pathColumn);

    // Only 1 selects Spanish; 0, 7 or -1 all show English, so the index stays inside the two-entry
    // list.
    const size_t shown = language == 1 ? 1 : 0;
    auto* languageRow = new wxBoxSizer(wxHORIZONTAL);
    AddCentred(languageRow, new wxStaticText(page, wxID_ANY, wxGetTranslation("Language:")));
    m_languageCombo = new wxComboBox(page, ID_LANGUAGE, wxEmptyString, wxDefaultPosition, wxDefaultSize, m_languages);
    m_languageCombo->ChangeValue(m_languages[shown]);  // showing the stored choice is no change
    AddCentred(languageRow, m_languageCombo);
    AddCentred(pageSizer, languageRow);

    page->SetSizer(pageSizer);
    return page;
}

void PrgSettings::OnChangePath(wxCommandEvent&)
{
    const std::optional<wxString> path = m_chooseDirectory(this);
    if (!path) {
        return;
    }
    m_pathLabel->SetLabelText(*path);
    m_changed = true;
    // The new path may be longer than the old one, so the window is fitted again.
    GetSizer()->Fit(this);
}

// Going to Spanish and back to English still leaves m_changed set, so OK then writes the keys and
// shows the message.
void PrgSettings::OnLanguageText(wxCommandEvent&)
{
    m_changed = true;
}

void PrgSettings::OnOK(wxCommandEvent&)
{
    WritePlayerSettings(m_settings, m_openedSettings);
    if (m_changed) {
        // The label is the only holder of the chosen path. SetLabelText escaped each '&' and
        // GetLabelText undoes that, so a directory named R&D is written as R&D. The language box
        // accepts typing, so its text is looked up rather than a selection index.
        WriteStoredSettings({m_pathLabel->GetLabelText(), ChoicePosition(m_languages, m_languageCombo->GetValue())});
        wxMessageBox("Restart for load the changes", "Information", wxOK | wxICON_INFORMATION, this);
    }
    EndModal(1);
}

void PrgSettings::OnCancel(wxCommandEvent&)
{
    // If the copies are equal, either nothing was edited or the last edit put the old values back
    // and applied them, so there is nothing to undo.
    if (m_apply && m_settings != m_openedSettings) {
        m_apply(m_openedSettings);
    }
    EndModal(0);
}
