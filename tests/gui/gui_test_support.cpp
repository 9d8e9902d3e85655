// gui_test_support.cpp -- finding and clicking the controls of a dialog under test
#include "tests/gui/gui_test_support.h"

#include "tests/gui/keyboard.h"
#include "tests/gui/wait_until.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>

// Finds a dialog's controls by id and works them, either with an event handed to the button or
// with a real key press. A missing control is recorded as a failure but still returned as null.
wxWindow* FindControl(wxWindow* dialog, int id)
{
    wxWindow* control = wxWindow::FindWindowById(id, dialog);
    EXPECT_NE(control, nullptr) << "no control with id " << id;
    return control;
}

bool HasFocusWithin(const wxWindow* control)
{
    // Climbs from the focused window to its parents; with no focus the loop does not run.
    for (const wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent()) {
        if (focus == control) {
            return true;
        }
    }
    return false;
}

void ClickButton(wxWindow* dialog, int id)
{
    // A cast of null gives null, so a missing control stops at the assertion too.
    auto* button = dynamic_cast<wxButton*>(FindControl(dialog, id));
    ASSERT_NE(button, nullptr) << "control " << id << " is no button";
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void PressKeyToEnd(wxDialog* dialog, int id, int key)
{
    wxWindow* control = FindControl(dialog, id);
    control->SetFocus();
    // A key typed before the focus arrives would go to another window.
    EXPECT_TRUE(WaitUntil([control] { return HasFocusWithin(control); }))
        << "control " << id << " did not get the focus";
    TypeOnKeyboard(key);
    EXPECT_TRUE(WaitUntil([dialog] { return !dialog->IsModal(); })) << "the key did not end the dialog";
}
