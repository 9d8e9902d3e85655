// pad_state.h -- what the game controllers hold at one moment, in the game's own terms
#pragma once

#include <cstdint>

struct PadState {
    // Indexed as the ship's control axes, 0 pitch and 1 yaw: a fraction of full deflection, positive raising
    // the nose or turning left, 0 inside the dead zone.
    float steer[2] = {0.0f, 0.0f};
    bool fire = false;          // the trigger, or a joystick's fire button
    std::uint32_t keys = 0;     // bit k: the axis of row k of kPadAxisKeys is pushed
    std::uint32_t buttons = 0;  // bit b: the controller button b (an SDL_GameControllerButton) is held
};
