// program_run.h -- a shipped program started as a new process, timed and measured from outside
#pragma once

#include "tools/harness/temp_dir.h"

#include <string>
#include <vector>

// A home of its own whose configuration store names the scene the game opens; removed with it.
class ProgramHome {
public:
    explicit ProgramHome(const std::string& scene);

    std::string Path() const { return m_dir.String(); }

private:
    TempDir m_dir;
};

struct ProgramRun {
    double firstFrameSeconds = -1.0;  // from the start to the first frame; negative without one
    double exitSeconds = -1.0;        // from the start to the end of the process
    double cpuSeconds = 0.0;          // the processor time it used, its own and the system's for it
    long long peakBytes = 0;          // its peak resident memory, as the system counts it
    int status = -1;                  // its exit status; -1 when it was killed or could not start
};

// Runs argv[0] with the rest as its arguments under home. With the first-frame probe preloaded the
// program ends at its first frame; one that is still running after timeoutMs is killed.
ProgramRun RunProgram(const std::vector<std::string>& argv, const ProgramHome& home, bool probe, int timeoutMs);
