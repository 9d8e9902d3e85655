// keyboard.h -- keys for the GUI tests: typed on the real keyboard, or handed straight to a window's handler
#pragma once

#include <wx/defs.h>
#include <wx/event.h>

class wxWindow;

// The real keyboard: the key goes through the X server (its test extension, by the toolkit's input simulator)
// to the window that has the focus, and from there the whole way a player's key goes: accelerators, menus,
// dialogs' navigation, the view's handlers. These return once the key is sent, not when it has arrived.
void TypeOnKeyboard(int key, int modifiers = wxMOD_NONE);  // pressed and let go
void TypeTextOnKeyboard(const wxString& text);
void HoldOnKeyboard(int key);
void LetGoOnKeyboard(int key);

// Straight into the window's own handlers, at once, with no X server, focus or menu between: only for a test of
// that handler. The event is as the toolkit makes it for a key: its code and the window as its object.
void SendKeyToHandler(wxWindow& window, wxEventType type, int key);
void PressKeyToHandler(wxWindow& window, int key);  // down, then up
