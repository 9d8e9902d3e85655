// directory_chooser.cpp -- the toolkit's directory dialog behind the settings dialog's chooser
#include "dialogs/directory_chooser.h"

#include <wx/dirdlg.h>

std::optional<wxString> ChooseDirectoryWithDialog(wxWindow* parent)
{
    wxDirDialog dialog(parent, "Choose a directory", wxEmptyString, wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetPath();
}
