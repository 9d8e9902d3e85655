// choice_match.h -- turns the text of an editable combo box into the position of a choice
#pragma once

class wxArrayString;
class wxString;

// Position of the first choice that `text` names, ignoring case and surrounding blanks, so a typed
// "computer " counts as "Computer". A text that names no choice gives 0, the first choice.
int ChoicePosition(const wxArrayString& choices, const wxString& text);
