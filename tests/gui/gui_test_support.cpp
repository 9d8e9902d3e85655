// gui_test_support.cpp -- finding and clicking the controls of a dialog under test
#include "tests/gui/gui_test_support.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

wxWindow* FindControl(wxWindow* dialog, int id)
{
    wxWindow* control = wxWindow::FindWindowById(id, dialog);
    EXPECT_NE(control, nullptr) << "no control with id " << id;
    return control;
}

void ClickButton(wxWindow* dialog, int id)
{
    auto* button = dynamic_cast<wxButton*>(FindControl(dialog, id));
    ASSERT_NE(button, nullptr) << "control " << id << " is no button";
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void PressKeyToEnd(wxDialog* dialog, int id, int key)
{
    FindControl(dialog, id)->SetFocus();
    wxYield();
    wxUIActionSimulator().Char(key);
    const wxStopWatch clock;
    while (dialog->IsModal() && clock.Time() < 3000) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_FALSE(dialog->IsModal()) << "the key did not end the dialog";
}
