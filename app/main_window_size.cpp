// main_window_size.cpp -- the main window's size when none is asked for
#include "app/main_window_size.h"

#include <algorithm>

wxSize DefaultWindowSize()
{
    const wxRect display = wxGetClientDisplayRect();
    const wxSize wanted(std::max(display.width * 3 / 4, 800), std::max(display.height * 3 / 4, 600));
    return wxSize(std::min(wanted.x, display.width), std::min(wanted.y, display.height));
}
