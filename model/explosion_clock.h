// explosion_clock.h -- the running time of an explosion animation, with or without its picture
#pragma once

// Length of an explosion: sixteen atlas cells at ten a second.
constexpr float kExplosionSeconds = 1.6f;

// Advances age by dt; false once the animation is over, and the age is 0 again. An age that is not a
// number ends the animation too, so that what waits for its end always gets it.
bool AdvanceExplosionClock(float dt, float& age);
