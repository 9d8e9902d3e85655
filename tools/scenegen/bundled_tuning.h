// bundled_tuning.h -- the bundled scene's param.txt values: the built-in ones, tuned with vexa-arena for a lively fight
#pragma once

#include "app/game_parameters.h"

// Tuned so that 64 computer-flown ships make 15 to 60 kills a minute at both 1,000 and 10,000 ticks a second.
inline GameParameters BundledTuning()
{
    GameParameters p;
    p.ship_death = 3.0f;  // a fourth hit kills: with nine, hits spread over the fleet and few ships ever die
    // Shots in turn, alternating and salvo come faster, so that a pass at a target lands more of them.
    p.gun_times[0] = 0.15f;
    p.gun_times[1] = 0.3f;
    p.gun_times[2] = 0.6f;
    return p;
}
