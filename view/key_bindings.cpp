// key_bindings.cpp -- the bindings' stored forms, the game's own bindings, and finding the action of an input
#include "view/key_bindings.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/mousestate.h>
#include <wx/log.h>

#include <SDL_gamecontroller.h>

namespace {

// Translates bindings between their text and their codes, and finds the action an input belongs
// to. The constructor parses the defaults in kActionTable with the same functions that read stored
// texts. Lookups then walk that table in order, so where two actions share an input the earlier
// row wins. Parsing keeps "none" and "unreadable" apart, and the searches refuse "none", because
// many actions have an empty slot.
struct MouseName {
    int button;
    const char* text;
};

// BindingText writes these words and ParseBinding looks for them, so changing one makes texts
// already stored with it unreadable.
constexpr MouseName kMouseNames[] = {
    {wxMOUSE_BTN_LEFT, "MouseLeft"},   {wxMOUSE_BTN_MIDDLE, "MouseMiddle"}, {wxMOUSE_BTN_RIGHT, "MouseRight"},
    {wxMOUSE_BTN_AUX1, "MouseAux1"},   {wxMOUSE_BTN_AUX2, "MouseAux2"},
};

// The accelerator's flags and the key event's modifiers, which the toolkit numbers apart.
constexpr struct {
    int accelFlag;
    int modifier;
} kModifiers[] = {{wxACCEL_ALT, wxMOD_ALT}, {wxACCEL_CTRL, wxMOD_CONTROL}, {wxACCEL_SHIFT, wxMOD_SHIFT}};

// The main window's menu: Alt-X, F1 and F12, and Alt with the menus' underlined letters (File, View, About).
const InputBinding kMenuKeys[] = {
    {InputBinding::Device::Key, 'X', wxMOD_ALT}, {InputBinding::Device::Key, WXK_F1, 0},
    {InputBinding::Device::Key, WXK_F12, 0},     {InputBinding::Device::Key, 'F', wxMOD_ALT},
    {InputBinding::Device::Key, 'V', wxMOD_ALT}, {InputBinding::Device::Key, 'A', wxMOD_ALT},
};

// An unreadable default ends up like an empty one: the slot is left without a binding.
InputBinding DefaultBinding(const char* text)
{
    return ParseBinding(text).value_or(InputBinding{});
}

}  // namespace

// Empty for no binding, and also for a mouse button that kMouseNames lacks.
wxString BindingText(const InputBinding& binding)
{
    switch (binding.device) {
    case InputBinding::Device::None:
        return {};
    case InputBinding::Device::Mouse:
        for (const MouseName& name : kMouseNames) {
            if (name.button == binding.code) {
                return name.text;
            }
        }
        return {};
    case InputBinding::Device::Key:
        break;
    }
    int flags = 0;
    for (const auto& m : kModifiers) {
        // Modifier bits other than these three are dropped from the text.
        flags |= (binding.modifiers & m.modifier) != 0 ? m.accelFlag : 0;
    }
    return wxAcceleratorEntry(flags, binding.code).ToString();
}

// Blank text succeeds with a binding of Device::None, which clears a slot; std::nullopt means the
// text could not be read. Callers must test the optional before looking at the device.
std::optional<InputBinding> ParseBinding(const wxString& text)
{
    // Trim changes the string it is called on, hence the copy; the first call trims the right end,
    // the second the left.
    const wxString trimmed = wxString(text).Trim().Trim(false);
    if (trimmed.empty()) {
        return InputBinding{};
    }
    for (const MouseName& name : kMouseNames) {
        // Case counts here: "mouseleft" is not matched and goes on to be tried as a key.
        if (trimmed == name.text) {
            return InputBinding{InputBinding::Device::Mouse, name.button, 0};
        }
    }
    // A text the toolkit does not know is no key; it says so in a debug message, which is no news here.
    const wxLogNull quiet;
    wxAcceleratorEntry entry;
    if (!entry.FromString(trimmed) || entry.GetKeyCode() == 0) {
        return std::nullopt;
    }
    InputBinding binding{InputBinding::Device::Key, entry.GetKeyCode(), 0};
    if (binding.code >= 'a' && binding.code <= 'z') {
        // 'w' is 119, and adding 65 - 97 gives 87, 'W'. Without this a parsed letter would never
        // equal the code of a key event in ForKey.
        binding.code += 'A' - 'a';  // as the key events have letters
    }
    for (const auto& m : kModifiers) {
        binding.modifiers |= (entry.GetFlags() & m.accelFlag) != 0 ? m.modifier : 0;
    }
    return binding;
}

// SDL gives a null pointer for a number it has no name for, kNoPadButton among them; that becomes
// the empty text.
wxString PadButtonText(int button)
{
    const char* text = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return text != nullptr ? wxString(text) : wxString();
}

std::optional<int> ParsePadButton(const wxString& text)
{
    const wxString trimmed = wxString(text).Trim().Trim(false);
    if (trimmed.empty()) {
        return kNoPadButton;
    }
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(trimmed.utf8_str());
    // SDL's invalid value is -1, the same as kNoPadButton, so without this test an unknown name
    // would pass for a deliberate "none".
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        return std::nullopt;
    }
    return static_cast<int>(button);
}

// Modifiers must match too: Alt+F belongs to the menu, while F alone is free for an action.
bool IsMenuKey(const InputBinding& binding)
{
    for (const InputBinding& menuKey : kMenuKeys) {
        if (binding == menuKey) {
            return true;
        }
    }
    return false;
}

KeyBindings::KeyBindings()
{
    for (const ActionRow& row : kActionTable) {
        ActionBindings& bindings = Of(row.action);
        bindings.keys = {DefaultBinding(row.key), DefaultBinding(row.secondKey)};
        bindings.padButton = ParsePadButton(row.padButton).value_or(kNoPadButton);
    }
}

// An exact match returns at once, but an unmodified one is only remembered, since a later row may
// fit exactly. With W on one action and Shift+W on another, Shift+W finds the second and Ctrl+W
// falls back to the first.
std::optional<GameAction> KeyBindings::ForKey(int code, int modifiers) const
{
    std::optional<GameAction> unmodified;
    for (const ActionRow& row : kActionTable) {
        for (const InputBinding& key : Of(row.action).keys) {
            // The device is checked because mouse buttons keep their numbers in the same code
            // field.
            if (key.device != InputBinding::Device::Key || key.code != code) {
                continue;
            }
            if (key.modifiers == modifiers) {
                return row.action;
            }
            if (key.modifiers == 0 && !unmodified) {
                unmodified = row.action;
            }
        }
    }
    return unmodified;
}

bool KeyBindings::HasKeyCode(GameAction action, int code) const
{
    for (const InputBinding& key : Of(action).keys) {
        if (key.device == InputBinding::Device::Key && key.code == code) {
            return true;
        }
    }
    return false;
}

std::optional<GameAction> KeyBindings::ForMouse(int button) const
{
    // Mouse bindings are parsed with modifiers 0, so the search uses 0 as well, and held modifier
    // keys play no part.
    return UserOf(InputBinding{InputBinding::Device::Mouse, button, 0});
}

std::optional<GameAction> KeyBindings::ForPadButton(int button) const
{
    return UserOfPadButton(button);
}

std::optional<GameAction> KeyBindings::UserOf(const InputBinding& binding, std::optional<GameAction> except) const
{
    // Without this, an empty binding would match the first action with an unset slot, which by
    // default is PitchUp with its empty second key.
    if (binding.device == InputBinding::Device::None) {
        return std::nullopt;
    }
    for (const ActionRow& row : kActionTable) {
        const auto& keys = Of(row.action).keys;
        // An empty `except` equals no action, so no row is skipped.
        if (row.action != except && (keys[0] == binding || keys[1] == binding)) {
            return row.action;
        }
    }
    return std::nullopt;
}

std::optional<GameAction> KeyBindings::UserOfPadButton(int button, std::optional<GameAction> except) const
{
    // Actions without a pad button all hold this value, so searching for it would report a false
    // user.
    if (button == kNoPadButton) {
        return std::nullopt;
    }
    for (const ActionRow& row : kActionTable) {
        if (row.action != except && Of(row.action).padButton == button) {
            return row.action;
        }
    }
    return std::nullopt;
}

wxString KeyBindings::KeyName(GameAction action) const
{
    const auto& keys = Of(action).keys;
    // Pause, bound to P and the Pause key by default, is named "P". With both slots unset the name
    // is empty.
    return BindingText(keys[0].device != InputBinding::Device::None ? keys[0] : keys[1]);
}
