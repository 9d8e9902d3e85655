// choice_match.cpp -- turns the text of an editable combo box into the position of a choice
#include "dialogs/choice_match.h"

#include <wx/arrstr.h>
#include <wx/string.h>

int ChoicePosition(const wxArrayString& choices, const wxString& text)
{
    const wxString typed = wxString(text).Trim(true).Trim(false);
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].IsSameAs(typed, false)) {
            return static_cast<int>(i);
        }
    }
    return 0;
}
