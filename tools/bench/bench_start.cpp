// bench_start.cpp -- from a program's start to its first frame: the game on the bundled scene, against a bare OpenGL window
//
// Each start is a new process. A preloaded probe library ends it at its first buffer swap and reports the
// time of that swap through a pipe; the programs themselves are the ones that are shipped.
#include "dialogs/config_store.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/bench_scene.h"
#include "tools/harness/temp_dir.h"

#include <benchmark/benchmark.h>

#include <wx/fileconf.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kStarts = 15;
constexpr int kFirstFrameTimeoutMs = 60000;

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// One home for every start of the run, so that both programs find the caches that a player's second start
// finds. Its configuration store names the bundled scene in the build tree.
class StartHome {
public:
    StartHome()
    {
        wxFileConfig store(wxEmptyString, wxEmptyString, wxString::FromUTF8(m_dir.File(".vexa")), wxEmptyString,
                           wxCONFIG_USE_LOCAL_FILE);
        store.Write(kScenePathKey, BenchSceneDirectory());
        store.Flush();
    }

    std::string Path() const { return m_dir.String(); }

private:
    TempDir m_dir;
};

const StartHome& Home()
{
    static const StartHome home;
    return home;
}

// Starts the program with the probe preloaded and the start home; the seconds to its first frame, or a
// negative number when it ended or hung without one.
double SecondsToFirstFrame(const char* program)
{
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], channel[1]);  // clears close-on-exec in the child

    std::vector<std::string> settings = {"HOME=" + Home().Path(), "XDG_CONFIG_HOME=" + Home().Path() + "/.config",
                                         "LD_PRELOAD=" VEXA_BENCH_FIRST_FRAME_PROBE,
                                         "VEXA_FIRST_FRAME_FD=" + std::to_string(channel[1])};
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string name = std::string(*variable).substr(0, std::string(*variable).find('=') + 1);
        if (name != "HOME=" && name != "XDG_CONFIG_HOME=" && name != "LD_PRELOAD=") {
            environment.push_back(*variable);
        }
    }
    for (std::string& setting : settings) {
        environment.push_back(setting.data());
    }
    environment.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const long long start = MonotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    double seconds = -1.0;
    if (spawned == 0) {
        pollfd ready{channel[0], POLLIN, 0};
        char line[64] = {};
        if (poll(&ready, 1, kFirstFrameTimeoutMs) == 1 && read(channel[0], line, sizeof line - 1) > 0) {
            seconds = double(std::atoll(line) - start) * 1e-9;
        }
        kill(child, SIGKILL);  // only reached when it is still running without a frame
        waitpid(child, nullptr, 0);
    }
    close(channel[0]);
    return seconds;
}

// Starts the two programs in turn, so that a change of the machine's load falls on both alike. Empty when
// either drew no frame.
struct StartTimes {
    std::vector<double> game, bareWindow;
    std::string failure;
};

const StartTimes& Starts()
{
    static const StartTimes times = [] {
        StartTimes made;
        const char* const programs[] = {VEXA_BENCH_GAME, VEXA_BENCH_BARE_WINDOW};
        for (const char* program : programs) {
            if (SecondsToFirstFrame(program) < 0.0) {  // the first start fills the caches
                made.failure = std::string(program) + " drew no frame";
                return made;
            }
        }
        for (int start = 0; start < kStarts; ++start) {
            const double game = SecondsToFirstFrame(VEXA_BENCH_GAME);
            const double bareWindow = SecondsToFirstFrame(VEXA_BENCH_BARE_WINDOW);
            if (game < 0.0 || bareWindow < 0.0) {
                made.failure = "a start drew no frame";
                return made;
            }
            made.game.push_back(game);
            made.bareWindow.push_back(bareWindow);
        }
        return made;
    }();
    return times;
}

void ReportStarts(benchmark::State& state, const std::vector<double> StartTimes::*program)
{
    const StartTimes& times = Starts();
    if (!times.failure.empty()) {
        state.SkipWithError(times.failure.c_str());
        return;
    }
    size_t start = 0;
    for (auto _ : state) {
        state.SetIterationTime((times.*program)[start++]);
    }
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    ReportStarts(state, &StartTimes::game);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(kStarts)->Unit(benchmark::kMillisecond);

void BM_BareWindowStartToFirstFrame(benchmark::State& state)
{
    ReportStarts(state, &StartTimes::bareWindow);
}
BENCHMARK(BM_BareWindowStartToFirstFrame)->UseManualTime()->Iterations(kStarts)->Unit(benchmark::kMillisecond);

// The name under which Google Benchmark reports a manually timed run of a fixed number of iterations.
std::string ReportedName(const std::string& benchmark)
{
    return benchmark + "/iterations:" + std::to_string(kStarts) + "/manual_time";
}

// The starts are already taken in pairs, game then bare window, after one untimed start of each.
const bool kGoal =
    RegisterGoal("start", ReportedName("BM_StartToFirstFrame"), ReportedName("BM_BareWindowStartToFirstFrame"), [] {
        const StartTimes& times = Starts();
        return PairedSamples{times.game, times.bareWindow, times.failure};
    });

}  // namespace
