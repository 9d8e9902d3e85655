// bench_main.cpp -- runs every benchmark of the project, then prints each goal's ratio line
#include "tools/bench/bench_goals.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Goal {
    std::string name, measured, floor;
};

std::vector<Goal>& Goals()
{
    static std::vector<Goal> goals;
    return goals;
}

std::vector<std::function<std::string()>>& SummaryLines()
{
    static std::vector<std::function<std::string()>> lines;
    return lines;
}

// Keeps each benchmark's time per iteration while the console shows the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double SecondsOf(const std::string& name) const
    {
        auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

// The frame benchmarks draw in a window: without a display, run again on a virtual one. When that cannot
// be done the program goes on, and the benchmarks that need a display say so.
void RunOnVirtualDisplayWhenThereIsNone(int argc, char** argv)
{
    if (std::getenv("DISPLAY") != nullptr || std::getenv("VEXA_BENCH_ON_XVFB") != nullptr) {
        return;
    }
    setenv("VEXA_BENCH_ON_XVFB", "1", 1);
    std::vector<char*> command = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                  const_cast<char*>("-screen 0 1280x1024x24")};
    command.insert(command.end(), argv, argv + argc);
    command.push_back(nullptr);
    execvp(command[0], command.data());
}

}  // namespace

bool RegisterGoal(const std::string& name, const std::string& measured, const std::string& floor)
{
    Goals().push_back({name, measured, floor});
    return true;
}

bool RegisterSummaryLine(std::function<std::string()> line)
{
    SummaryLines().push_back(std::move(line));
    return true;
}

int main(int argc, char** argv)
{
    RunOnVirtualDisplayWhenThereIsNone(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Goal& goal : Goals()) {
        const double measured = reporter.SecondsOf(goal.measured);
        const double floor = reporter.SecondsOf(goal.floor);
        if (measured > 0.0 && floor > 0.0) {
            std::printf("%s ratio: %.2f\n", goal.name.c_str(), measured / floor);
        }
    }
    for (const auto& line : SummaryLines()) {
        const std::string text = line();
        if (!text.empty()) {
            std::printf("%s\n", text.c_str());
        }
    }
    benchmark::Shutdown();
    return 0;
}
