// bench_goals.h -- a goal times two sides in interleaved pairs and prints "<name> ratio: R" with its spread
#pragma once

#include <functional>
#include <string>
#include <vector>

// Seconds of one timed sample of a side; negative when the side cannot run.
using TimedSample = std::function<double()>;

// Both sides' samples, pair by pair: measured[i] was taken just before floor[i]. Empty with the reason in
// failure when a side could not run.
struct PairedSamples {
    std::vector<double> measured, floor;
    std::string failure;
};

// First `warmUps` untimed samples of each side, so that first-touch costs are paid; then `pairs` pairs in
// turn (measured, floor, measured, floor...), so that a change of the machine's load falls on both sides.
PairedSamples SampleInPairs(const TimedSample& measured, const TimedSample& floor, int pairs, int warmUps = 3);

// "<name> ratio: R (...)": R is the median of the pairs' ratios measured / floor, followed by the middle half
// and the whole range of those ratios and the number of pairs.
std::string RatioLine(const std::string& name, const PairedSamples& samples);

// Registers a goal: after every benchmark has run, when both benchmarks named (its two sides in the table)
// ran, the bench program takes its pairs and prints its RatioLine. Returns true so that it can initialise a
// static.
bool RegisterGoal(const std::string& name, const std::string& measured, const std::string& floor,
                  std::function<PairedSamples()> pairs);

// Registers a line printed after the goals' ratios, once every benchmark has run; an empty line (a benchmark
// that could not run) prints nothing. Returns true so that it can initialise a static.
bool RegisterSummaryLine(std::function<std::string()> line);
