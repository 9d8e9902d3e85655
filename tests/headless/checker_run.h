// checker_run.h -- runs vexa-check as a scene author would, without a display, and keeps what it says
#pragma once

#include <sys/wait.h>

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
