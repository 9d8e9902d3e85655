// main.cpp -- the toolkit's entry point creates MyApp
#include "app/my_app.h"

wxIMPLEMENT_APP(MyApp);
