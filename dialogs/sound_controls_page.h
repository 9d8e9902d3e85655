// sound_controls_page.h -- the settings dialog's "Sound and controls" page: loudness and the steering's feel
#pragma once

#include <wx/panel.h>

#include "dialogs/player_settings.h"

class wxCheckBox;
class wxSlider;
class wxStaticText;

// The page's controls, by id.
enum {
    ID_MUSIC_VOLUME = 10010,
    ID_EFFECTS_VOLUME = 10011,
    ID_MOUSE_SENSITIVITY = 10012,
    ID_INVERT_PITCH = 10013,
};

// Shows and changes the dialog's `settings`, which outlive the page; every change of a control is made there and
// then told to `changed` at once.
class SoundControlsPage : public wxPanel {
public:
    SoundControlsPage(wxWindow* parent, PlayerSettings& settings, std::function<void()> changed);

    // The key that mutes, as bound now.
    void ShowMuteKey();

private:
    wxSlider* AddPercentRow(wxSizer* sizer, int id, const wxString& label, int value, const PercentRange& range);
    void OnChange(wxCommandEvent& event);

    PlayerSettings& m_settings;
    std::function<void()> m_changed;
    wxStaticText* m_muteKey = nullptr;
    wxSlider* m_music = nullptr;
    wxSlider* m_effects = nullptr;
    wxSlider* m_sensitivity = nullptr;
    wxCheckBox* m_invertPitch = nullptr;

    wxDECLARE_EVENT_TABLE();
};
