// settings_dialog_probe.cpp -- the Program Settings dialog read and worked as the player sees it
#include "tests/gui/settings_dialog_probe.h"

#include "dialogs/prg_settings.h"
#include "tests/gui/gui_test_support.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/stattext.h>

// Finds the dialog's controls by id and works them without real input. A change takes two steps,
// the control's value first and then its command event, because wxWidgets sends none for a value
// set in code and a handler may read either. A control that is not found fails the test.
void PrintTo(const PlayerSettings& settings, std::ostream* out)
{
    *out << "music " << settings.musicVolume << " %, effects " << settings.effectsVolume << " %, sensitivity "
         << settings.mouseSensitivity << " %" << (settings.invertPitch ? ", pitch inverted" : "")
         << (settings.muted ? ", muted" : "") << ", " << settings.framesPerSecond << " frames a second, HUD "
         << settings.hudSize << " %" << (settings.keys == KeyBindings() ? "" : ", keys rebound");
}

wxString ShownScenePath(wxWindow* dialog)
{
    auto* pages = FindControlAs<wxNotebook>(dialog, ID_SETTINGS_PAGES);
    if (pages != nullptr && pages->GetPageCount() > 0) {
        for (wxWindow* child : pages->GetPage(0)->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            // GetLabelText leaves out mnemonic ampersands, so the text compares as it is drawn.
            if (text && text->GetLabelText() != "Language:") {
                return text->GetLabelText();
            }
        }
    }
    ADD_FAILURE() << "no directory label";
    return wxString();
}

namespace {

// What the toolkit sends when the player changes a control.
void ReportChange(wxWindow* control, wxEventType type, int value)
{
    wxCommandEvent changed(type, control->GetId());
    changed.SetEventObject(control);
    changed.SetInt(value);
    // Handled before this returns; a command event also climbs to parent windows, so a handler on
    // the dialog can get it.
    control->ProcessWindowEvent(changed);
}

}  // namespace

void MoveSlider(wxWindow* dialog, int id, int value)
{
    auto* slider = FindControlAs<wxSlider>(dialog, id);
    // A failed ASSERT_NE returns from this function alone; the calling test runs on.
    ASSERT_NE(slider, nullptr);
    slider->SetValue(value);
    ReportChange(slider, wxEVT_SLIDER, value);
}

void ChooseItem(wxWindow* dialog, int id, int index)
{
    auto* choice = FindControlAs<wxChoice>(dialog, id);
    ASSERT_NE(choice, nullptr);
    choice->SetSelection(index);
    ReportChange(choice, wxEVT_CHOICE, index);
}

void SetCheckBox(wxWindow* dialog, int id, bool checked)
{
    auto* box = FindControlAs<wxCheckBox>(dialog, id);
    ASSERT_NE(box, nullptr);
    box->SetValue(checked);
    ReportChange(box, wxEVT_CHECKBOX, checked ? 1 : 0);
}
