// keys_page.h -- the settings dialog's "Keys" page: every action with its keys and its pad button, rebound by
// pressing the new one
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>

#include "dialogs/player_settings.h"

class wxListCtrl;
class wxStaticText;

// A pad button pressed since the last call (an SDL_GameControllerButton), or kNoPadButton.
using PadButtonReader = std::function<int()>;

// The page's controls, by id.
enum {
    ID_KEY_LIST = 10020,
    ID_SET_KEY = 10021,
    ID_SET_SECOND_KEY = 10022,
    ID_CLEAR_BINDINGS = 10023,
    ID_RESTORE_KEYS = 10024,
    ID_KEY_CATCHER = 10025,
};

// Columns of the list, one row per action of kActionTable, in its order.
enum { kActionColumn, kKeyColumn, kSecondKeyColumn, kPadColumn };

// Shows and changes the bindings of the dialog's `settings`, which outlive the page; every change is made there
// and then told to `changed` at once. "Set key" or "Set second key" waits for the listed action's new key: a key
// pressed or a mouse button clicked on the page's catcher, or a pad button (which sets the action's pad button).
// A binding that another action has already, or that is the menu's, is refused with a notice, and the page waits
// on until the player presses another or stops with Esc.
class KeysPage : public wxPanel {
public:
    KeysPage(wxWindow* parent, PlayerSettings& settings, std::function<void()> changed,
             PadButtonReader readPadButton);

    // The last refusal, or what the page waits for; empty when it waits for nothing.
    wxString Notice() const;
    bool IsWaiting() const { return m_waitingRow >= 0; }

private:
    void ShowRow(int row);
    void StartWaiting(int slot);
    void StopWaiting(const wxString& notice);
    void Offer(const InputBinding& binding);
    void OfferPadButton(int button);
    // The action that has `what` already, told as a notice; empty when none has.
    wxString ConflictNotice(const wxString& what, std::optional<GameAction> user) const;
    void Changed(int row);

    void OnSetKey(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnRestoreDefaults(wxCommandEvent& event);
    void OnCatcherKey(wxKeyEvent& event);
    void OnCatcherMouse(wxMouseEvent& event);
    void OnPadTimer(wxTimerEvent& event);

    PlayerSettings& m_settings;
    std::function<void()> m_changed;
    PadButtonReader m_readPadButton;
    wxListCtrl* m_list = nullptr;
    wxWindow* m_catcher = nullptr;  // takes the new key or mouse button
    wxStaticText* m_notice = nullptr;
    wxTimer m_padTimer;
    int m_waitingRow = -1;  // the row whose binding is awaited, -1 when none
    int m_waitingSlot = 0;

    wxDECLARE_EVENT_TABLE();
};
