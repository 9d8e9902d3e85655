// arena_check.cpp -- what vexa-arena says of a replay file, run as a bug reporter runs it, with no display
#include "tests/gui/arena_check.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; RunArena copies the list to build the child's
// environment.
extern char** environ;

// Returns the default verdict, all -1 and no output, when the pipe, the spawn or the wait fails.
ArenaVerdict RunArena(std::vector<std::string> args)
{
    args.insert(args.begin(), VEXA_ARENA);
    // These pointers look into the strings of args, so args must not change until the spawn is
    // done.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        // rfind with position 0 tests the start of the entry, so a variable that merely contains
        // DISPLAY= stays.
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(nullptr);

    ArenaVerdict verdict;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return verdict;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read below would not see the end of the
    // output.
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    // Reading comes before waiting: a child that fills the pipe would block and not exit.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) {
        return verdict;
    }
    verdict.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    verdict.output = wxString::FromUTF8(output);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // A line that does not match leaves both counts alone; "checkpoints matched: 3 of 5" gives
        // matched 3, checkpoints 5.
        std::sscanf(line.c_str(), "checkpoints matched: %d of %d", &verdict.matched, &verdict.checkpoints);
    }
    return verdict;
}

ArenaVerdict CheckWithArena(const wxString& scene, const wxString& replay)
{
    return RunArena({"--scene", scene.utf8_string(), "--replay", replay.utf8_string()});
}
