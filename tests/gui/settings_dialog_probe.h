// settings_dialog_probe.h -- the Program Settings dialog read and worked as the player sees it
#pragma once

#include "dialogs/player_settings.h"

#include <wx/string.h>

#include <ostream>

class wxWindow;

// How a test failure shows a player's settings.
void PrintTo(const PlayerSettings& settings, std::ostream* out);

// The directory label: the first page's only static text besides "Language:".
wxString ShownScenePath(wxWindow* dialog);

// Moves the page's slider `id` to `value`, or sets its check box, and reports the change as the toolkit does.
void MoveSlider(wxWindow* dialog, int id, int value);
void SetCheckBox(wxWindow* dialog, int id, bool checked);
// Chooses the item at `index` of the page's choice `id`, and reports the change as the toolkit does.
void ChooseItem(wxWindow* dialog, int id, int index);
