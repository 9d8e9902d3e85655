// bench_main.cpp -- runs every benchmark of the project, then prints each goal's ratio line
#include "tools/bench/bench_goals.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Goal {
    std::string name, measured, floor;
    std::function<PairedSamples()> pairs;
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

// Keeps the names of the benchmarks that ran while the console shows the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.iterations > 0 && !run.error_occurred) {
                m_ran.insert(run.benchmark_name());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    bool Ran(const std::string& name) const { return m_ran.count(name) != 0; }

private:
    std::set<std::string> m_ran;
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

bool RegisterGoal(const std::string& name, const std::string& measured, const std::string& floor,
                  std::function<PairedSamples()> pairs)
{
    Goals().push_back({name, measured, floor, std::move(pairs)});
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
    // Each goal's sides are timed again, in pairs, after the table: a ratio of two separate runs of the
    // table would take the machine's drift between them for an effect.
    for (const Goal& goal : Goals()) {
        if (reporter.Ran(goal.measured) && reporter.Ran(goal.floor)) {
            std::printf("%s\n", RatioLine(goal.name, goal.pairs()).c_str());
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
