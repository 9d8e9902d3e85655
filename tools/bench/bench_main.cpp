// bench_main.cpp -- runs every benchmark of the project, then prints each goal's ratio line
#include "tools/bench/bench_goals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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

}  // namespace

bool RegisterGoal(const std::string& name, const std::string& measured, const std::string& floor)
{
    Goals().push_back({name, measured, floor});
    return true;
}

int main(int argc, char** argv)
{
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
    benchmark::Shutdown();
    return 0;
}
