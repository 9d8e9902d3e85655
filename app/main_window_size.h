// main_window_size.h -- the main window's size when none is asked for
#pragma once

#include <wx/gdicmn.h>

// This toolkit opens a frame of the default size at 400 x 250, far too small to play in: three quarters of
// the display instead, and at least 800 x 600 where the display has room for it.
wxSize DefaultWindowSize();
