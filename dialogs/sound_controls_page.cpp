// sound_controls_page.cpp -- the "Sound and controls" page: its layout, and each change put into effect at once
#include "dialogs/sound_controls_page.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace {

// Shows three percentage sliders, a checkbox and a line naming the mute key, all drawn from a
// settings object that the dialog owns and this page holds by reference. The constructor fills the
// controls from it; afterwards an event from one of them copies all four values back and runs the
// change callback. The dialog's callback in turn calls ShowMuteKey, which keeps the line in step
// with the key binding.
constexpr int kSliderWidth = 200;

}  // namespace

wxBEGIN_EVENT_TABLE(SoundControlsPage, wxPanel)
    EVT_SLIDER(ID_MUSIC_VOLUME, SoundControlsPage::OnChange)
    EVT_SLIDER(ID_EFFECTS_VOLUME, SoundControlsPage::OnChange)
    EVT_SLIDER(ID_MOUSE_SENSITIVITY, SoundControlsPage::OnChange)
    EVT_CHECKBOX(ID_INVERT_PITCH, SoundControlsPage::OnChange)
wxEND_EVENT_TABLE()

SoundControlsPage::SoundControlsPage(wxWindow* parent, PlayerSettings& settings, std::function<void()> changed)
    : wxPanel(parent), m_settings(settings), m_changed(std::move(changed))
{
    const PlayerSettings& shown = settings;
    // Two columns, with gaps of 10 pixels between columns and 5 between rows.
    auto* grid = new wxFlexGridSizer(2, wxSize(10, 5));
    m_music = AddPercentRow(grid, ID_MUSIC_VOLUME, "Music volume (%)", shown.musicVolume, kVolumeRange);
    m_effects = AddPercentRow(grid, ID_EFFECTS_VOLUME, "Effects volume (%)", shown.effectsVolume, kVolumeRange);
    m_sensitivity = AddPercentRow(grid, ID_MOUSE_SENSITIVITY, "Mouse sensitivity (%)", shown.mouseSensitivity,
                                  kSensitivityRange);
    m_invertPitch = new wxCheckBox(this, ID_INVERT_PITCH, "Invert pitch (mouse and pads)");
    // Setting the box from code sends no checkbox event, so building the page does not run
    // m_changed.
    m_invertPitch->SetValue(shown.invertPitch);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(grid, 0, wxALL, 5);
    pageSizer->Add(m_invertPitch, 0, wxALL, 10);
    m_muteKey = new wxStaticText(this, wxID_ANY, wxEmptyString);
    ShowMuteKey();
    pageSizer->Add(m_muteKey, 0, wxALL, 10);
    SetSizer(pageSizer);
}

void SoundControlsPage::ShowMuteKey()
{
    // The name is looked up afresh on each call because the binding can change while the dialog is
    // open. An empty name means no key is bound. SetLabelText keeps a key called '&' visible
    // instead of taking it as a shortcut mark.
    const wxString key = m_settings.keys.KeyName(GameAction::Mute);
    m_muteKey->SetLabelText(key.empty() ? wxString("No key mutes all sound: see the Keys page.")
                                        : key + " in the game mutes and unmutes all sound.");
}

// The grid fills row by row, so adding the label and then the slider makes one row; a single or
// third item here would shift the rows that follow.
wxSlider* SoundControlsPage::AddPercentRow(wxSizer* sizer, int id, const wxString& label, int value,
                                           const PercentRange& range)
{
    sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* slider = new wxSlider(this, id, value, range.min, range.max, wxDefaultPosition, wxSize(kSliderWidth, -1),
                                wxSL_HORIZONTAL | wxSL_VALUE_LABEL);
    sizer->Add(slider, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return slider;
}

// One handler serves all four controls by reading every one of them. The settings are written
// before m_changed runs, because the dialog's callback passes them on at once.
void SoundControlsPage::OnChange(wxCommandEvent&)
{
    m_settings.musicVolume = m_music->GetValue();
    m_settings.effectsVolume = m_effects->GetValue();
    m_settings.mouseSensitivity = m_sensitivity->GetValue();
    m_settings.invertPitch = m_invertPitch->GetValue();
    m_changed();
}
