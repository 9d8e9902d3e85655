// checker_run.h -- runs vexa-check as a scene author would, without a display, and keeps what it says
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

struct CheckerRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output and standard error together

    std::string Text() const
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }
};

// arguments are added to the command line as they are (quote paths).
inline CheckerRun RunChecker(const std::string& arguments)
{
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + VEXA_CHECK + "\" " + arguments +
                                " 2>&1";
    CheckerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string output;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    const int waited = pclose(pipe);
    run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        run.lines.push_back(line);
    }
    return run;
}

// A run of vexa-check on one directory with the peak memory it took, from the kernel's own account.
struct MeasuredCheckerRun {
    int status = -1;
    std::string output;  // standard output and standard error together
    long long peakBytes = 0;
};

inline MeasuredCheckerRun RunCheckerMeasured(const std::string& directory)
{
    MeasuredCheckerRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(VEXA_CHECK, "vexa-check", directory.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t read; (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, size_t(read));
    }
    close(pipeEnds[0]);
    int waited = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &waited, 0, &usage) == child) {
        run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
        run.peakBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    }
    return run;
}
