// my_app.cpp -- program start: image handlers, then the main window
#include "app/my_app.h"

#include "app/program_info.h"
#include "app/startup_heap.h"
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"

#include <wx/image.h>

TuTForm* CreateMainWindow()
{
    const wxString title = wxString(kProgramName) + "     " + kMakerAddress;
    return new TuTForm(nullptr, -1, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
}

bool MyApp::OnInit()
{
    PrepareStartupHeap();
    SetAppName(kGameAppName);
    // JPEG pictures are read later, when the scene loads.
    wxInitAllImageHandlers();
    CreateMainWindow()->Show(true);
    return true;
}
