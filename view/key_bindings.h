// key_bindings.h -- which key, mouse button and pad button does what: the one table of the game's actions, its
// defaults, and the player's bindings as the input, the settings page and the HUD read them
#pragma once

#include <wx/string.h>

#include <array>
#include <iterator>
#include <optional>

// Every action a key, a mouse button or a pad button can be put on, in the order of the table below.
enum class GameAction {
    PitchUp,
    PitchDown,
    TurnLeft,
    TurnRight,
    FullSpeed,
    HalfSpeed,
    NextCamera,
    OwnCamera,
    NextGunMode,
    Fire,
    Pause,
    Hud,
    Mute,
    ReplaySpeed1,  // the replay speeds, from the slowest
    ReplaySpeed2,
    ReplaySpeed3,
    ReplaySpeed4,
    ReplaySpeed5,
    ReplayBack,
    ReplayForward,
    ReplayStart,
};

// One row: the action, its name in the configuration store, its words on the settings page, and the game's own
// bindings: two keys or mouse buttons, in the form of a menu accelerator (empty for none), and a pad button by
// SDL's name for it (empty for none).
struct ActionRow {
    GameAction action;
    const char* name;
    const char* label;
    const char* key;
    const char* secondKey;
    const char* padButton;
};

inline constexpr ActionRow kActionTable[] = {
    {GameAction::PitchUp, "PitchUp", "Pitch up", "Up", "", ""},
    {GameAction::PitchDown, "PitchDown", "Pitch down", "Down", "", ""},
    {GameAction::TurnLeft, "TurnLeft", "Turn left", "Left", "", ""},
    {GameAction::TurnRight, "TurnRight", "Turn right", "Right", "", ""},
    {GameAction::FullSpeed, "FullSpeed", "Full speed", "W", "", "dpup"},
    {GameAction::HalfSpeed, "HalfSpeed", "50% speed", "S", "", "dpdown"},
    {GameAction::NextCamera, "NextCamera", "Next ship's cockpit", "C", "", "leftshoulder"},
    {GameAction::OwnCamera, "OwnCamera", "Own cockpit", "X", "", "back"},
    {GameAction::NextGunMode, "NextGunMode", "Next gun mode", "Q", "", "rightshoulder"},
    {GameAction::Fire, "Fire", "Fire", "MouseLeft", "", "a"},
    {GameAction::Pause, "Pause", "Pause", "P", "Pause", ""},
    {GameAction::Hud, "Hud", "HUD", "H", "", ""},
    {GameAction::Mute, "Mute", "Mute", "M", "", ""},
    {GameAction::ReplaySpeed1, "ReplaySpeed1", "Replay at half speed", "1", "", ""},
    {GameAction::ReplaySpeed2, "ReplaySpeed2", "Replay at 1x", "2", "", ""},
    {GameAction::ReplaySpeed3, "ReplaySpeed3", "Replay at 2x", "3", "", ""},
    {GameAction::ReplaySpeed4, "ReplaySpeed4", "Replay at 4x", "4", "", ""},
    {GameAction::ReplaySpeed5, "ReplaySpeed5", "Replay at 8x", "5", "", ""},
    {GameAction::ReplayBack, "ReplayBack", "Replay 10 s back", ",", "", ""},
    {GameAction::ReplayForward, "ReplayForward", "Replay 10 s on", ".", "", ""},
    {GameAction::ReplayStart, "ReplayStart", "Replay from the start", "Home", "", ""},
};
inline constexpr int kGameActionCount = static_cast<int>(std::size(kActionTable));

constexpr bool TableFollowsTheActions()
{
    for (int i = 0; i < kGameActionCount; ++i) {
        if (static_cast<int>(kActionTable[i].action) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TableFollowsTheActions(), "a row's place is its action's number");

constexpr const ActionRow& RowOf(GameAction action) { return kActionTable[static_cast<int>(action)]; }

// A key with the modifiers it needs, or a mouse button; nothing by default.
struct InputBinding {
    enum class Device { None, Key, Mouse };
    Device device = Device::None;
    int code = 0;       // a wxKeyCode (letters upper case), or a wxMouseButton
    int modifiers = 0;  // wxMOD_ALT, wxMOD_CONTROL and wxMOD_SHIFT, for a key

    bool operator==(const InputBinding& other) const
    {
        return device == other.device && code == other.code && modifiers == other.modifiers;
    }
    bool operator!=(const InputBinding& other) const { return !(*this == other); }
};

inline constexpr int kNoPadButton = -1;

struct ActionBindings {
    std::array<InputBinding, 2> keys;
    int padButton = kNoPadButton;  // an SDL_GameControllerButton

    bool operator==(const ActionBindings& other) const
    {
        return keys == other.keys && padButton == other.padButton;
    }
    bool operator!=(const ActionBindings& other) const { return !(*this == other); }
};

// The stored forms: a key as the toolkit writes a menu accelerator ("W", "F9", "Shift+W"), a mouse button as
// "MouseLeft", "MouseMiddle", "MouseRight", "MouseAux1" or "MouseAux2", none as the empty text; a pad button by
// SDL's name. A text that is none of these reads as nothing (std::nullopt), so that the caller keeps its default.
wxString BindingText(const InputBinding& binding);
std::optional<InputBinding> ParseBinding(const wxString& text);
wxString PadButtonText(int button);
std::optional<int> ParsePadButton(const wxString& text);

// Keys the main window's menu answers to first: no action can have them.
bool IsMenuKey(const InputBinding& binding);

// The game's own bindings unless changed.
class KeyBindings {
public:
    KeyBindings();

    const ActionBindings& Of(GameAction action) const { return m_actions[static_cast<int>(action)]; }
    ActionBindings& Of(GameAction action) { return m_actions[static_cast<int>(action)]; }

    // The action of a key pressed with these modifiers: a binding with exactly them, else one with none, so that
    // an unmodified binding acts whatever the state of Shift, as the game's own keys always have.
    std::optional<GameAction> ForKey(int code, int modifiers) const;
    // Whether one of the action's keys has this code, whatever its modifiers: a key let go with other
    // modifiers than it was pressed with still lets go.
    bool HasKeyCode(GameAction action, int code) const;
    std::optional<GameAction> ForMouse(int button) const;
    std::optional<GameAction> ForPadButton(int button) const;

    // The action, other than `except`, that already has this binding or pad button.
    std::optional<GameAction> UserOf(const InputBinding& binding, std::optional<GameAction> except = {}) const;
    std::optional<GameAction> UserOfPadButton(int button, std::optional<GameAction> except = {}) const;

    // The first of the action's keys as the HUD names it, or the second when only that one is set.
    wxString KeyName(GameAction action) const;

    bool operator==(const KeyBindings& other) const { return m_actions == other.m_actions; }
    bool operator!=(const KeyBindings& other) const { return !(*this == other); }

private:
    std::array<ActionBindings, kGameActionCount> m_actions;
};
