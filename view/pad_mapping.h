// pad_mapping.h -- what each control of a game controller does: the game's own keys, the fire button, the stick
#pragma once

#include <SDL_gamecontroller.h>

#include <iterator>

// One control of a pad: a button, or an axis pushed more than half way to one side.
struct PadControl {
    enum Kind { kButton, kAxisNegative, kAxisPositive };
    Kind kind;
    int index;  // an SDL_GameControllerButton or SDL_GameControllerAxis
};

// A control that acts as a key, once per press.
struct PadKey {
    PadControl control;
    int keyCode;
};

// SDL's stick axes grow downwards and to the right.
constexpr PadKey kPadKeys[] = {
    {{PadControl::kButton, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, 'Q'},  // the guns, beside the trigger that fires
    {{PadControl::kButton, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, 'C'},
    {{PadControl::kButton, SDL_CONTROLLER_BUTTON_BACK}, 'X'},
    {{PadControl::kButton, SDL_CONTROLLER_BUTTON_DPAD_UP}, 'W'},
    {{PadControl::kAxisNegative, SDL_CONTROLLER_AXIS_RIGHTY}, 'W'},
    {{PadControl::kButton, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 'S'},
    {{PadControl::kAxisPositive, SDL_CONTROLLER_AXIS_RIGHTY}, 'S'},
};
static_assert(std::size(kPadKeys) <= 32, "PadState keeps the keys in 32 bits");

// Fire while any of these is held, as while the left mouse button is.
constexpr PadControl kPadFire[] = {
    {PadControl::kAxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {PadControl::kButton, SDL_CONTROLLER_BUTTON_A},
};

// The stick's axes for pitch and yaw (PadState::steer), on a controller and on a joystick that SDL has no
// controller mapping for; such a joystick fires with its first button and has no keys.
constexpr SDL_GameControllerAxis kControllerStick[2] = {SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_LEFTX};
constexpr int kJoystickStick[2] = {1, 0};
constexpr int kJoystickFireButton = 0;
