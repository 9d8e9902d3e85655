// keys_page.cpp -- the "Keys" page: its list, waiting for a new binding, refusing a conflict, the defaults
#include "dialogs/keys_page.h"

#include <utility>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The pad is polled while a binding is awaited, 20 times a second.
constexpr int kPadReadMilliseconds = 50;
constexpr int kActionColumnWidth = 180;
constexpr int kBindingColumnWidth = 110;
constexpr int kListHeight = 330;
constexpr int kCatcherHeight = 40;

// A modifier held for a combination arrives as a key press of its own. For Ctrl+F the Ctrl comes
// first, and without this test it would be taken as the new binding before F is pressed.
bool IsModifierOnly(int code)
{
    switch (code) {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
        return true;
    default:
        return false;
    }
}

wxString LabelOf(int row)
{
    return kActionTable[row].label;
}

}  // namespace

wxBEGIN_EVENT_TABLE(KeysPage, wxPanel)
    EVT_BUTTON(ID_SET_KEY, KeysPage::OnSetKey)
    EVT_BUTTON(ID_SET_SECOND_KEY, KeysPage::OnSetKey)
    EVT_BUTTON(ID_CLEAR_BINDINGS, KeysPage::OnClear)
    EVT_BUTTON(ID_RESTORE_KEYS, KeysPage::OnRestoreDefaults)
    EVT_TIMER(wxID_ANY, KeysPage::OnPadTimer)
wxEND_EVENT_TABLE()

KeysPage::KeysPage(wxWindow* parent, PlayerSettings& settings, std::function<void()> changed,
                   PadButtonReader readPadButton)
    : wxPanel(parent),
      m_settings(settings),
      m_changed(std::move(changed)),
      m_readPadButton(std::move(readPadButton)),
      m_padTimer(this)
{
    // The width is 180 + 3 * 110 + 20 = 530 pixels, 20 more than the four columns need together.
    m_list = new wxListCtrl(this, ID_KEY_LIST, wxDefaultPosition,
                            wxSize(kActionColumnWidth + 3 * kBindingColumnWidth + 20, kListHeight),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn("Action", wxLIST_FORMAT_LEFT, kActionColumnWidth);
    m_list->AppendColumn("Key", wxLIST_FORMAT_LEFT, kBindingColumnWidth);
    m_list->AppendColumn("Second key", wxLIST_FORMAT_LEFT, kBindingColumnWidth);
    m_list->AppendColumn("Pad button", wxLIST_FORMAT_LEFT, kBindingColumnWidth);
    // The item must exist before ShowRow can fill its other columns. Rows keep the order of
    // kActionTable, so a row number serves as an index into it everywhere on the page.
    for (int row = 0; row < kGameActionCount; ++row) {
        m_list->InsertItem(row, LabelOf(row));
        ShowRow(row);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_SET_KEY, "Set key"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_SET_SECOND_KEY, "Set second key"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_CLEAR_BINDINGS, "Clear"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_RESTORE_KEYS, "Restore defaults"), 0, wxALL, 5);

    // Takes every key while it has the focus, Tab, Return and Esc too, before the dialog acts on them.
    m_catcher = new wxWindow(this, ID_KEY_CATCHER, wxDefaultPosition, wxSize(-1, kCatcherHeight),
                            wxWANTS_CHARS | wxBORDER_SUNKEN);
    m_catcher->Bind(wxEVT_CHAR_HOOK, &KeysPage::OnCatcherKey, this);
    for (const auto& click : {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN, wxEVT_AUX1_DOWN, wxEVT_AUX2_DOWN}) {
        m_catcher->Bind(click, &KeysPage::OnCatcherMouse, this);
    }
    m_notice = new wxStaticText(m_catcher, wxID_ANY, "Choose an action, then Set key, and press the new one here.");

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(m_list, 1, wxEXPAND | wxALL, 5);
    pageSizer->Add(buttons, 0, wxALIGN_CENTER);
    pageSizer->Add(m_catcher, 0, wxEXPAND | wxALL, 5);
    SetSizer(pageSizer);
}

wxString KeysPage::Notice() const
{
    return m_notice->GetLabelText();
}

// Copies one action's bindings from the settings into the list, so the settings must be changed
// before this is called.
void KeysPage::ShowRow(int row)
{
    const ActionBindings& bindings = m_settings.keys.Of(kActionTable[row].action);
    m_list->SetItem(row, kKeyColumn, BindingText(bindings.keys[0]));
    m_list->SetItem(row, kSecondKeyColumn, BindingText(bindings.keys[1]));
    m_list->SetItem(row, kPadColumn, PadButtonText(bindings.padButton));
}

void KeysPage::OnSetKey(wxCommandEvent& event)
{
    StartWaiting(event.GetId() == ID_SET_KEY ? 0 : 1);
}

void KeysPage::StartWaiting(int slot)
{
    // The search starts before the first row and gives -1 when no row is selected.
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0) {
        StopWaiting("Choose an action in the list first.");
        return;
    }
    m_waitingRow = static_cast<int>(row);
    m_waitingSlot = slot;
    m_notice->SetLabelText("Press the new key for \"" + LabelOf(m_waitingRow) +
                           "\", click a mouse button here, or press a pad button (Esc: keep it as it is).");
    // Keys reach the catcher only while it has the focus.
    m_catcher->SetFocus();
    // Without a reader the timer never starts, which is why OnPadTimer can call the reader
    // unchecked.
    if (m_readPadButton) {
        m_readPadButton();  // what is held already is no choice
        m_padTimer.Start(kPadReadMilliseconds);
    }
}

// Also used to show a notice when nothing was awaited. The focus goes back to the list, so later
// keys move through the actions instead of landing on the catcher.
void KeysPage::StopWaiting(const wxString& notice)
{
    m_waitingRow = -1;
    m_padTimer.Stop();
    m_notice->SetLabelText(notice);
    m_list->SetFocus();
}

wxString KeysPage::ConflictNotice(const wxString& what, std::optional<GameAction> user) const
{
    if (!user) {
        return {};
    }
    return what + " is \"" + RowOf(*user).label +
           "\" already: press another, or give that action another first (Esc: keep it as it is).";
}

// Takes a key or mouse button for the awaited slot. Call it only while waiting, since m_waitingRow
// indexes the table and is -1 otherwise. A refusal returns without StopWaiting, so the timer and
// the focus stay as they are for the next try.
void KeysPage::Offer(const InputBinding& binding)
{
    const GameAction action = kActionTable[m_waitingRow].action;
    const wxString text = BindingText(binding);
    if (IsMenuKey(binding)) {
        m_notice->SetLabelText(text + " belongs to the menu: press another (Esc: keep it as it is).");
        return;
    }
    // The action's own other slot: 1 when slot 0 is awaited, 0 when slot 1 is. A binding equal to
    // it is refused under the action's own name, so one key cannot fill both slots.
    const InputBinding& other = m_settings.keys.Of(action).keys[1 - m_waitingSlot];
    const wxString conflict =
        ConflictNotice(text, other == binding ? std::optional<GameAction>(action)
                                              : m_settings.keys.UserOf(binding, action));
    if (!conflict.empty()) {
        m_notice->SetLabelText(conflict);
        return;
    }
    m_settings.keys.Of(action).keys[m_waitingSlot] = binding;
    Changed(m_waitingRow);
}

// The slot plays no part here: an action has a single pad button, and it is set whichever of the
// two buttons began the wait. The same precondition holds as for Offer.
void KeysPage::OfferPadButton(int button)
{
    const GameAction action = kActionTable[m_waitingRow].action;
    const wxString conflict =
        ConflictNotice("Pad button " + PadButtonText(button), m_settings.keys.UserOfPadButton(button, action));
    if (!conflict.empty()) {
        m_notice->SetLabelText(conflict);
        return;
    }
    m_settings.keys.Of(action).padButton = button;
    Changed(m_waitingRow);
}

// The common end of a change to one action, called once the settings hold it. The callback comes
// last, when the list is up to date and the page no longer waits.
void KeysPage::Changed(int row)
{
    ShowRow(row);
    StopWaiting(wxEmptyString);
    m_changed();
}

void KeysPage::OnClear(wxCommandEvent&)
{
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0) {
        StopWaiting("Choose an action in the list first.");
        return;
    }
    // Replaces both keys and the pad button together. If a binding was being awaited, even for
    // another row, Changed ends that wait too.
    m_settings.keys.Of(kActionTable[row].action) = ActionBindings{};
    Changed(static_cast<int>(row));
}

// Replaces the bindings of every action at once, so all rows are shown again, where Changed would
// refresh only one.
void KeysPage::OnRestoreDefaults(wxCommandEvent&)
{
    m_settings.keys = KeyBindings();
    for (int row = 0; row < kGameActionCount; ++row) {
        ShowRow(row);
    }
    StopWaiting(wxEmptyString);
    m_changed();
}

// While waiting, no key is skipped, so Esc ends the wait without also closing the dialog, and a
// lone modifier is swallowed while the wait goes on. Otherwise keys are passed on and work in the
// dialog as usual.
void KeysPage::OnCatcherKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (!IsWaiting()) {
        event.Skip();
    } else if (code == WXK_ESCAPE) {
        StopWaiting(wxEmptyString);
    } else if (!IsModifierOnly(code)) {
        // Only Alt, Ctrl and Shift are kept from the modifier state. Ctrl+Shift+F becomes the code
        // of F with the Ctrl and Shift bits.
        Offer(InputBinding{InputBinding::Device::Key, code,
                           event.GetModifiers() & (wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT)});
    }
}

void KeysPage::OnCatcherMouse(wxMouseEvent& event)
{
    if (IsWaiting()) {
        // Modifiers are stored as 0, so a click with Ctrl held gives the same binding as a plain
        // click.
        Offer(InputBinding{InputBinding::Device::Mouse, event.GetButton(), 0});
    } else {
        event.Skip();
    }
}

void KeysPage::OnPadTimer(wxTimerEvent&)
{
    const int button = m_readPadButton();
    // A timer event already queued can still arrive after the timer is stopped; without the
    // waiting test OfferPadButton would then index the table with -1.
    if (IsWaiting() && button != kNoPadButton) {
        OfferPadButton(button);
    }
}
