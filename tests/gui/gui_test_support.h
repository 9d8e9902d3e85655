// gui_test_support.h -- lets a GUI test run a dialog's own modal loop and act inside it
#pragma once

#include <gtest/gtest.h>
#include <wx/window.h>

#include <functional>

class wxDialog;

// Shows `dialog` modally (other modal dialogs stay unexpected) and runs `steps` inside its loop.
// The steps must end the loop, or the test fails and the loop is ended with -1. Returns ShowModal's result.
int RunModal(wxDialog* dialog, std::function<void()> steps);

// The dialog's control with this id; a missing one fails the test.
wxWindow* FindControl(wxWindow* dialog, int id);

// The control with this id as the kind the test expects; another kind fails the test.
template <typename T>
T* FindControlAs(wxWindow* dialog, int id)
{
    T* control = dynamic_cast<T*>(FindControl(dialog, id));
    EXPECT_NE(control, nullptr) << "control " << id << " is not of the expected kind";
    return control;
}

// Whether the keyboard focus is on the control or on a part of it (a composite control's text field).
bool HasFocusWithin(const wxWindow* control);

// Clicks a button of a dialog as the toolkit reports a click.
void ClickButton(wxWindow* dialog, int id);

// Gives the dialog's control `id` the keyboard focus and presses `key` on the real keyboard; returns
// once the key has ended the dialog's modal loop, or fails the test at the suite's wait cap.
void PressKeyToEnd(wxDialog* dialog, int id, int key);
