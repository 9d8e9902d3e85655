// arena_options.h -- the command line of vexa-arena
#pragma once

#include "sim/fleet_size.h"
#include "sim/round_time.h"

#include <string>
#include <vector>

struct ArenaOptions {
    std::string scene;       // empty: the installed scene, else the build's
    std::string paramFile;   // empty: the scene's param.txt
    int ships = kFleetSize;
    int minutes = 5;
    std::vector<int> rates{10000};  // ticks a second; one round each
    unsigned seed = 1;              // the C library's generator unseeded starts as with seed 1
    std::string recordFile;      // non-empty: the round is kept there as a replay
    std::string replayFile;      // non-empty: that replay is played instead of a round
    bool scriptedPlayer = false; // ship 0 follows ScriptedControls instead of the AI pilot
    bool help = false;
};

// Reads the arguments; false with a message in `error` for an unknown option, a missing or bad value.
bool ParseArenaOptions(const std::vector<std::string>& args, ArenaOptions& options, std::string& error);

std::string ArenaUsage();
