// arena_replay.h -- a replay played again without a window, through the game's own round
#pragma once

#include "model/model.h"
#include "sim/game_round.h"
#include "sim/replay_recording.h"

#include <wx/string.h>

struct ArenaReplayResult {
    bool started = false;        // its first keyframe could be taken
    bool reachedEnd = false;     // a tick ended the round, as in the recording
    wxString scores;             // the score box's text at that end
    int checkpoints = 0;         // checkpoints met, and of them those the round did not match
    int checkpointsMissed = 0;
    float largestDrift = 0.0f;   // the farthest a keyframe had to move a ship back, in scene units
};

// The recorded round from New Game to its end, frames without drawing composing motion by `motion` (plain code
// when null), on a round of the given ship model.
ArenaReplayResult PlayReplayWithoutWindow(const ReplayRecording& replay, const Model& shipModel,
                                          GameRound::FleetMotion motion);
