// sound_controls_page.h -- the settings dialog's "Sound and controls" page: loudness and the steering's feel
#pragma once

#include <wx/panel.h>

#include "dialogs/player_settings.h"

class wxCheckBox;
class wxSlider;

// The page's controls, by id.
enum {
    ID_MUSIC_VOLUME = 10010,
    ID_EFFECTS_VOLUME = 10011,
    ID_MOUSE_SENSITIVITY = 10012,
    ID_INVERT_PITCH = 10013,
};

// Shows the settings it is given; every change of a control goes to `apply` at once, with the page's settings.
class SoundControlsPage : public wxPanel {
public:
    SoundControlsPage(wxWindow* parent, const PlayerSettings& shown, PlayerSettingsApplier apply);

    // The settings as the page shows them; those it has no control for stay as they were given.
    PlayerSettings Settings() const { return m_settings; }

private:
    wxSlider* AddPercentRow(wxSizer* sizer, int id, const wxString& label, int value, const PercentRange& range);
    void OnChange(wxCommandEvent& event);

    PlayerSettings m_settings;
    PlayerSettingsApplier m_apply;
    wxSlider* m_music = nullptr;
    wxSlider* m_effects = nullptr;
    wxSlider* m_sensitivity = nullptr;
    wxCheckBox* m_invertPitch = nullptr;

    wxDECLARE_EVENT_TABLE();
};
