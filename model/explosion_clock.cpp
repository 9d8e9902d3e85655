// explosion_clock.cpp -- the running time of an explosion animation, with or without its picture
#include "model/explosion_clock.h"

bool AdvanceExplosionClock(float dt, float& age)
{
    const float next = age + dt;
    if (!(next <= kExplosionSeconds)) {
        age = 0.0f;
        return false;
    }
    age = next;
    return true;
}
