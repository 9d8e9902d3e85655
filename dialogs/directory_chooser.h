// directory_chooser.h -- how the settings dialog asks the user for a directory
#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>

class wxWindow;

// Asks for an existing directory, owned by `parent`; gives the chosen path, or nothing when cancelled.
using DirectoryChooser = std::function<std::optional<wxString>(wxWindow* parent)>;

// The toolkit's directory dialog: "Choose a directory", no start directory, existing directories only.
std::optional<wxString> ChooseDirectoryWithDialog(wxWindow* parent);
