// steering_feel.h -- how the pointer and the pads steer for this player: a factor on their input, pitch turned round
#pragma once

#include "sim/ship.h"

// The default is the rules' own steering.
struct SteeringFeel {
    float sensitivity = 1.0f;  // factor on the steering input
    bool invertPitch = false;  // the pointer above the centre, or the stick pushed up, lowers the nose
};

// The input on an axis (kPitch or kYaw) as the player's feel makes it.
inline float FeltInput(const SteeringFeel& feel, int axis, float input)
{
    const float felt = input * feel.sensitivity;
    return axis == kPitch && feel.invertPitch ? -felt : felt;
}
