// my_app.h -- the application object: registers the image handlers and opens the main window
#pragma once

#include <wx/app.h>

class TuTForm;

class MyApp : public wxApp {
public:
    bool OnInit() override;
};

// The main window as the program opens it, not yet shown.
TuTForm* CreateMainWindow();
