// arena_main.cpp -- vexa-arena: computer-only rounds with no window, their scores, kills and hits per minute
#include "app/game_parameters.h"
#include "dialogs/config_store.h"
#include "model/model.h"
#include "sim/game_clock.h"
#include "sim/game_random.h"
#include "sim/replay_file.h"
#include "sim/scene_digest.h"
#include "tools/arena/arena_replay.h"
#include "tools/arena/arena_options.h"
#include "tools/arena/arena_round.h"
#include "tools/arena/offscreen_gl.h"
#include "view/gl_motion.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stdpaths.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs the game's simulation from the command line, either as new rounds or as one recorded
// replay. main parses the options and starts the toolkit, then Run loads the scene's tuning and
// ship model, tries for an OpenGL context and hands them on as one RoundSetup. A replay goes to
// RunReplay, which compares it with its recording; otherwise RunRound plays one round for each
// rate. Exit status 2 means that the run could not begin, 1 that a replay did not match, 0 that it
// finished.
wxString DefaultScene()
{
    if (wxFileExists(wxString(kInstalledScenePath) + "/ship1.kzm")) {
        return kInstalledScenePath;
    }
    // The build's scene: vexa-arena lives in <build>/tools.
    wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    // For /b/tools/vexa-arena this gives /b/scene1. Nothing checks here that it exists; Run looks
    // for the ship model in it.
    program.RemoveLastDir();
    return program.GetPath() + "/scene1";
}

struct RoundResult {
    std::vector<ArenaMinute> minutes;
    // Averages over the minutes asked for, not over the number of entries in minutes.
    double killsPerMinute = 0.0;
    double hitsPerMinute = 0.0;
};

// Holds references, so the model, parameters and scene must outlive it; Run keeps them as locals
// until its end. A null motion makes frames use plain code.
struct RoundSetup {
    const Model& shipModel;
    const GameParameters& params;
    const wxString& scene;
    GameRound::FleetMotion motion;
};

// Frames compose motion on OpenGL's stack, as the game's do, so that the game's replays play here and the
// arena's in the game to the bit. Without a context they still run, in plain code, and say what that costs.
GameRound::FleetMotion FrameMotion(OffscreenGlContext& context)
{
    if (context.MakeCurrent()) {
        return ApplyFleetMotionOnGlStack;
    }
    std::fprintf(stderr,
                 "vexa-arena: %s: frames move the ships in plain code, which parts from the game's fights "
                 "within seconds\n",
                 context.Problem().c_str());
    return nullptr;
}

RoundResult RunRound(const RoundSetup& setup, const ArenaOptions& options, int rate)
{
    // Seeded anew for each round and before the round is made, so that every rate starts from the
    // same random sequence and the table compares like with like.
    GameRandomSequence() = GameRandomState::Seeded(options.seed);
    ArenaRound round(setup.shipModel, setup.params, static_cast<unsigned>(options.ships), options.minutes, GameRandom);
    RoundRecorder recorder;
    // Recording, motion and script are set up before Start. The digest ties the recording to this
    // scene and tuning; RunReplay computes it the same way to read the file.
    if (!options.recordFile.empty()) {
        round.RecordInto(&recorder, DigestScene(setup.scene, setup.params));
    }
    round.ComposeMotionWith(setup.motion);
    if (options.scriptedPlayer) {
        round.FlyShipZeroByScript();
    }
    round.Start();
    const float dt = 1.0f / static_cast<float>(rate);
    // Progress is shown only when stderr is a terminal, so a redirected log gets no carriage
    // returns or half-overwritten lines.
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    size_t minutesShown = 0;
    while (round.Step(dt)) {
        if (showProgress && round.Minutes().size() != minutesShown) {
            minutesShown = round.Minutes().size();
            std::fprintf(stderr, "\r%d ticks a second: minute %zu of %d ", rate, minutesShown, options.minutes);
        }
    }
    if (showProgress) {
        std::fprintf(stderr, "\r%60s\r", "");
    }
    RoundResult result;
    result.minutes = round.Minutes();
    int kills = 0, hits = 0;
    for (const ArenaMinute& minute : result.minutes) {
        kills += minute.kills;
        hits += minute.hits;
    }
    // ParseArenaOptions keeps minutes at 1 or more, so the division holds: 37 kills in 5 minutes
    // give 7.4.
    result.killsPerMinute = static_cast<double>(kills) / options.minutes;
    result.hitsPerMinute = static_cast<double>(hits) / options.minutes;
    // With several rates the scores are left out, as Run then prints one table for them all.
    if (options.rates.size() == 1) {
        std::printf("%s", static_cast<const char*>(round.Scores().utf8_str()));
    }
    if (!options.recordFile.empty() &&
        !WriteReplayFile(wxString::FromUTF8(options.recordFile), recorder.Recording())) {
        std::fprintf(stderr, "vexa-arena: cannot write %s\n", options.recordFile.c_str());
    }
    return result;
}

void PrintMinutes(const RoundResult& result)
{
    std::printf("minute  kills  deaths  hits\n");
    for (size_t m = 0; m < result.minutes.size(); ++m) {
        const ArenaMinute& minute = result.minutes[m];
        std::printf("%6zu  %5d  %6d  %4d\n", m + 1, minute.kills, minute.deaths, minute.hits);
    }
    std::printf("kills per minute: %.1f\n", result.killsPerMinute);
}

// The replay's end as the game's score box shows it, and what the checkpoints found.
int RunReplay(const ArenaOptions& options, const RoundSetup& setup)
{
    ReplayRecording replay;
    const ReplayReadResult read =
        ReadReplayFile(wxString::FromUTF8(options.replayFile), DigestScene(setup.scene, setup.params), replay);
    if (read.problem != ReplayFileProblem::None) {
        std::fprintf(stderr, "vexa-arena: %s: %s\n", options.replayFile.c_str(),
                     static_cast<const char*>(DescribeReplayProblem(read).utf8_str()));
        return 2;
    }
    const ArenaReplayResult result = PlayReplayWithoutWindow(replay, setup.shipModel, setup.motion);
    if (!result.started) {
        std::fprintf(stderr, "vexa-arena: %s: its start cannot be taken\n", options.replayFile.c_str());
        return 2;
    }
    if (result.reachedEnd) {
        std::printf("%s", static_cast<const char*>(result.scores.utf8_str()));
    } else {
        std::printf("the replay ends before its round does\n");
    }
    // A replay that ended early leaves result.scores empty, so it agrees only with a recording
    // that holds no scores.
    const bool scoresAsRecorded = result.scores.utf8_string() == replay.scores;
    std::printf("scores as recorded: %s\n", scoresAsRecorded ? "yes" : "no");
    std::printf("checkpoints matched: %d of %d\n", result.checkpoints - result.checkpointsMissed, result.checkpoints);
    if (result.checkpoints == 0) {
        std::printf("unchecked: the replay holds no checkpoint, so nothing it played could be checked\n");
    }
    if (result.checkpointsMissed > 0 && result.largestDrift > 0.0f) {
        std::printf("drifted: ships stood up to %.3g units from their recorded places when a keyframe brought them "
                    "back\n",
                    result.largestDrift);
    } else if (result.checkpointsMissed > 0) {
        std::printf("drifted: the ships' kills, deaths, damage or life parted from the recording, or no keyframe "
                    "came after the miss to measure their places\n");
    }
    // A replay without checkpoints proves nothing, so it fails like a mismatch: equal scores with
    // 12 of 12 matched give 0, with 0 of 0 they give 1.
    return scoresAsRecorded && result.checkpointsMissed == 0 && result.checkpoints > 0 ? 0 : 1;
}

int Run(const ArenaOptions& options)
{
    const wxString scene = options.scene.empty() ? DefaultScene() : wxString::FromUTF8(options.scene);
    if (!wxFileExists(scene + "/ship1.kzm")) {
        std::fprintf(stderr, "vexa-arena: no ship model at %s/ship1.kzm\n", static_cast<const char*>(scene.utf8_str()));
        return 2;
    }
    const wxString paramFile = options.paramFile.empty() ? scene + "/param.txt" : wxString::FromUTF8(options.paramFile);
    GameParameters params;
    // Only a file that cannot be opened stops the run; with any other status it goes on with what
    // params then holds.
    if (ReadGameParameters(paramFile, params) == ParamFileStatus::NotOpened) {
        std::fprintf(stderr, "vexa-arena: cannot open %s\n", static_cast<const char*>(paramFile.utf8_str()));
        return 2;
    }
    Model shipModel;
    unsigned int textures[kTextureTableSize] = {};
    int textureCount = 0;
    NoPicturesHost host;
    if (!shipModel.Load(scene + "/ship1.kzm", textures, textureCount, host)) {
        std::fprintf(stderr, "vexa-arena: cannot read %s/ship1.kzm\n", static_cast<const char*>(scene.utf8_str()));
        return 2;
    }

    // Declared here so that it outlives every use of setup.motion, which works on this context's
    // stack when it could be made current.
    OffscreenGlContext context;
    const RoundSetup setup{shipModel, params, scene, FrameMotion(context)};
    if (!options.replayFile.empty()) {
        return RunReplay(options, setup);
    }
    // Started after loading, so the time printed covers the rounds alone.
    const GameClock wall;
    std::vector<RoundResult> results;
    for (const int rate : options.rates) {
        results.push_back(RunRound(setup, options, rate));
        if (options.rates.size() == 1) {
            PrintMinutes(results.back());
        }
    }
    if (options.rates.size() > 1) {
        std::printf("ticks a second  kills per minute  hits per minute\n");
        // Results were added in the order of the rates, so one index serves both.
        for (size_t r = 0; r < results.size(); ++r) {
            std::printf("%14d  %16.1f  %15.1f\n", options.rates[r], results[r].killsPerMinute,
                        results[r].hitsPerMinute);
        }
    }
    std::printf("wall time: %.1f s\n", wall.Seconds());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    ArenaOptions options;
    std::string error;
    if (!ParseArenaOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "vexa-arena: %s\n%s", error.c_str(), ArenaUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", ArenaUsage().c_str());
        return 0;
    }
    // Must live until Run returns, since the toolkit is shut down when it is destroyed. Usage
    // errors and --help are dealt with before it and do not need the toolkit.
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "vexa-arena: the toolkit's base library did not start\n");
        return 2;
    }
    return Run(options);
}
