// gui_test_support.h -- lets a GUI test run a dialog's own modal loop and act inside it
#pragma once

#include <functional>

class wxDialog;

// Shows `dialog` modally (other modal dialogs stay unexpected) and runs `steps` inside its loop.
// The steps must end the loop, or the test fails and the loop is ended with -1. Returns ShowModal's result.
int RunModal(wxDialog* dialog, std::function<void()> steps);
