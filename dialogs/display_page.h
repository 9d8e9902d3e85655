// display_page.h -- the settings dialog's "Display" page: frames a second and the HUD's size
#pragma once

#include <wx/panel.h>

#include <functional>

#include "dialogs/player_settings.h"

class wxChoice;
class wxSlider;

// The page's controls, by id.
enum {
    ID_FRAMES_PER_SECOND = 10040,
    ID_HUD_SIZE = 10041,
};

// Shows and changes the dialog's `settings`, which outlive the page; every change is made there and then told to
// `changed` at once. The frame choices are those of kFrameCapChoices, in their order.
class DisplayPage : public wxPanel {
public:
    DisplayPage(wxWindow* parent, PlayerSettings& settings, std::function<void()> changed);

private:
    void OnChange(wxCommandEvent& event);

    PlayerSettings& m_settings;
    std::function<void()> m_changed;
    wxChoice* m_framesPerSecond = nullptr;
    wxSlider* m_hudSize = nullptr;

    wxDECLARE_EVENT_TABLE();
};
