// bench_goals.h -- a goal compares two benchmarks of the same run and prints "<name> ratio: R"
#pragma once

#include <functional>
#include <string>

// Registers a goal: after every benchmark has run, the bench program prints
// "<name> ratio: R" with R = time per iteration of measured / time per iteration of floor.
// Returns true so that it can initialise a static.
bool RegisterGoal(const std::string& name, const std::string& measured, const std::string& floor);

// Registers a line printed after the goals' ratios, once every benchmark has run; an empty line (a benchmark
// that could not run) prints nothing. Returns true so that it can initialise a static.
bool RegisterSummaryLine(std::function<std::string()> line);
