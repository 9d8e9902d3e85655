// arena_replay.cpp -- a replay played again without a window, through the game's own round
#include "tools/arena/arena_replay.h"

#include "sim/game_random.h"
#include "sim/game_round.h"
#include "sim/replay_player.h"

#include <algorithm>

// Plays a recording through a GameRound with no drawing and reports how closely it followed. The
// fleet is created before the player restarts the round; the player then drives it through two
// callbacks, one for frames and one that takes the scores when the round is over.
ArenaReplayResult PlayReplayWithoutWindow(const ReplayRecording& replay, const Model& shipModel,
                                          GameRound::FleetMotion motion)
{
    ArenaReplayResult result;
    GameRound round;
    round.CreateFleet(shipModel);
    ReplayPlayer player(replay, round);
    result.started = player.Restart();
    if (!result.started) {
        return result;
    }
    const ReplayFrameShare frame = [&round, motion](float dt) { round.FrameWithoutDrawing(dt, GameRandom, motion); };
    const auto onOver = [&] {
        result.reachedEnd = true;
        result.scores = round.Scores();
    };
    while (player.Next(frame, onOver) != ReplayPlayer::Step::End) {
        // LastDrift is read after each step to keep the largest, not the latest.
        result.largestDrift = std::max(result.largestDrift, player.LastDrift());
    }
    result.checkpoints = player.CheckpointsMet();
    result.checkpointsMissed = player.CheckpointsMissed();
    return result;
}
