// keyboard.cpp -- keys for the GUI tests: typed on the real keyboard, or handed straight to a window's handler
#include "tests/gui/keyboard.h"

#include <wx/uiaction.h>
#include <wx/window.h>

void TypeOnKeyboard(int key, int modifiers) { wxUIActionSimulator().Char(key, modifiers); }

void TypeTextOnKeyboard(const wxString& text) { wxUIActionSimulator().Text(text.utf8_str()); }

void HoldOnKeyboard(int key) { wxUIActionSimulator().KeyDown(key); }

void LetGoOnKeyboard(int key) { wxUIActionSimulator().KeyUp(key); }

void SendKeyToHandler(wxWindow& window, wxEventType type, int key)
{
    wxKeyEvent event(type);
    event.m_keyCode = key;
    event.SetEventObject(&window);
    window.HandleWindowEvent(event);
}

void PressKeyToHandler(wxWindow& window, int key)
{
    for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        SendKeyToHandler(window, type, key);
    }
}
