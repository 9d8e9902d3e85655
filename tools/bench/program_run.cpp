// program_run.cpp -- posix_spawn with a private home, a pipe for the probe's report and wait4 for the child's peak
#include "tools/bench/program_run.h"

#include "dialogs/config_store.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

extern char** environ;

namespace {

constexpr long long kKibibyte = 1024;

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// This program's environment with the home and the probe's settings in place of its own.
std::vector<std::string> ChildEnvironment(const ProgramHome& home, bool probe, int reportFd)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string setting = *variable;
        const std::string name = setting.substr(0, setting.find('=') + 1);
        if (name != "HOME=" && name != "XDG_CONFIG_HOME=" && name != "LD_PRELOAD=") {
            environment.push_back(setting);
        }
    }
    environment.push_back("HOME=" + home.Path());
    environment.push_back("XDG_CONFIG_HOME=" + home.Path() + "/.config");
    if (probe) {
        environment.push_back("LD_PRELOAD=" VEXA_BENCH_FIRST_FRAME_PROBE);
        environment.push_back("VEXA_FIRST_FRAME_FD=" + std::to_string(reportFd));
    }
    return environment;
}

double Seconds(const timeval& time)
{
    return double(time.tv_sec) + double(time.tv_usec) * 1e-6;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProgramHome::ProgramHome(const std::string& scene)
{
    // Made from a stream: the store's usual constructor looks for the user's folders through the toolkit's
    // application object, which a bench run on its own has not made.
    wxStringInputStream nothing(wxEmptyString);
    wxFileConfig store(nothing);
    store.Write(kScenePathKey, wxString::FromUTF8(scene));
    wxFileOutputStream file(wxString::FromUTF8(m_dir.File(".vexa")));
    store.Save(file);
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const ProgramHome& home, bool probe, int timeoutMs)
{
    ProgramRun run;
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], channel[1]);  // clears close-on-exec in the child
    std::vector<std::string> environment = ChildEnvironment(home, probe, channel[1]);
    std::vector<std::string> arguments = argv;
    const long long start = MonotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, arguments[0].c_str(), &actions, nullptr, Pointers(arguments).data(),
                                    Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (spawned == 0) {
        // The pipe ends when the child does, or carries the probe's line first.
        pollfd ready{channel[0], POLLIN, 0};
        char line[64] = {};
        if (poll(&ready, 1, timeoutMs) == 1 && read(channel[0], line, sizeof line - 1) > 0) {
            run.firstFrameSeconds = double(std::atoll(line) - start) * 1e-9;
        } else if (ready.revents == 0) {
            kill(child, SIGKILL);  // still running after the time allowed
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        run.exitSeconds = double(MonotonicNanoseconds() - start) * 1e-9;
        run.peakBytes = usage.ru_maxrss * kKibibyte;
        run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(channel[0]);
    return run;
}
