// pad_mapping.h -- what the axes of a game controller do: the stick, the trigger, the right stick as speed keys
#pragma once

#include "view/key_bindings.h"

#include <SDL_gamecontroller.h>

#include <iterator>

// One control of a pad: a button, or an axis pushed more than half way to one side.
struct PadControl {
    enum Kind { kButton, kAxisNegative, kAxisPositive };
    Kind kind;
    int index;  // an SDL_GameControllerButton or SDL_GameControllerAxis
};

// An axis pushed past half way that acts as an action's key, beside the action's own pad button (kActionTable).
struct PadAxisKey {
    PadControl control;
    GameAction action;
};

// SDL's stick axes grow downwards and to the right.
constexpr PadAxisKey kPadAxisKeys[] = {
    {{PadControl::kAxisNegative, SDL_CONTROLLER_AXIS_RIGHTY}, GameAction::FullSpeed},
    {{PadControl::kAxisPositive, SDL_CONTROLLER_AXIS_RIGHTY}, GameAction::HalfSpeed},
};
static_assert(std::size(kPadAxisKeys) <= 32, "PadState keeps the axis keys in 32 bits");
static_assert(SDL_CONTROLLER_BUTTON_MAX <= 32, "PadState keeps the buttons in 32 bits");

// Fire while this is held, as while the left mouse button or Fire's pad button is.
constexpr PadControl kPadFireAxis{PadControl::kAxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

// The stick's axes for pitch and yaw (PadState::steer), on a controller and on a joystick that SDL has no
// controller mapping for; such a joystick fires with its first button and has no keys.
constexpr SDL_GameControllerAxis kControllerStick[2] = {SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_LEFTX};
constexpr int kJoystickStick[2] = {1, 0};
constexpr int kJoystickFireButton = 0;
