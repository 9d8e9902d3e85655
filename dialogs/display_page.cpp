// display_page.cpp -- the "Display" page: its layout, and each change put into effect at once
#include "dialogs/display_page.h"

#include <iterator>
#include <utility>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace {

constexpr int kSliderWidth = 200;

// The two named caps get words; a plain cap shows as its number, so 60 reads "60".
wxString ChoiceText(int framesPerSecond)
{
    switch (framesPerSecond) {
    case kFrameCapOff:
        return "Off";
    case kFrameCapDisplayRate:
        return "The display's rate (VSync)";
    default:
        return wxString::Format("%d", framesPerSecond);
    }
}

}  // namespace

wxBEGIN_EVENT_TABLE(DisplayPage, wxPanel)
    EVT_CHOICE(ID_FRAMES_PER_SECOND, DisplayPage::OnChange)
    EVT_SLIDER(ID_HUD_SIZE, DisplayPage::OnChange)
wxEND_EVENT_TABLE()

DisplayPage::DisplayPage(wxWindow* parent, PlayerSettings& settings, std::function<void()> changed)
    : wxPanel(parent), m_settings(settings), m_changed(std::move(changed))
{
    auto* grid = new wxFlexGridSizer(2, wxSize(10, 5));
    grid->Add(new wxStaticText(this, wxID_ANY, "Frames per second"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_framesPerSecond = new wxChoice(this, ID_FRAMES_PER_SECOND);
    // Entries are appended in the order of kFrameCapChoices, so a position in the list is also an
    // index into that table. OnChange relies on this, and sorting the list would break it.
    for (int choice : kFrameCapChoices) {
        m_framesPerSecond->Append(ChoiceText(choice));
        // The entry just appended is the last one, hence the count minus one. If the stored cap
        // matches no choice, nothing is selected.
        if (choice == settings.framesPerSecond) {
            m_framesPerSecond->SetSelection(static_cast<int>(m_framesPerSecond->GetCount()) - 1);
        }
    }
    grid->Add(m_framesPerSecond, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, "HUD size (%)"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_hudSize = new wxSlider(this, ID_HUD_SIZE, settings.hudSize, kHudSizeRange.min, kHudSizeRange.max,
                             wxDefaultPosition, wxSize(kSliderWidth, -1), wxSL_HORIZONTAL | wxSL_VALUE_LABEL);
    grid->Add(m_hudSize, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(grid, 0, wxALL, 5);
    pageSizer->Add(new wxStaticText(this, wxID_ANY,
                                    "Off runs the game as fast as the machine allows. A cap lets the processor rest\n"
                                    "between frames; the game's time keeps to the clock either way."),
                   0, wxALL, 10);
    SetSizer(pageSizer);
}

// Serves both controls and reads both again, whichever one moved. Dragging the slider can bring
// many calls in a row.
void DisplayPage::OnChange(wxCommandEvent&)
{
    const int chosen = m_framesPerSecond->GetSelection();
    // With nothing selected the position is -1; the stored cap then stays as it was, even when the
    // slider is what moved.
    if (chosen >= 0 && chosen < static_cast<int>(std::size(kFrameCapChoices))) {
        m_settings.framesPerSecond = kFrameCapChoices[chosen];
    }
    m_settings.hudSize = m_hudSize->GetValue();
    // Told last, so that the callback finds both new values in the settings.
    m_changed();
}
