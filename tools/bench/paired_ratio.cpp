// paired_ratio.cpp -- two sides of a goal timed in interleaved pairs, and the median of their ratios
#include "tools/bench/bench_goals.h"

#include <algorithm>
#include <cstdio>

namespace {

// The value at fraction f (0 to 1) of sorted values, between the two nearest.
double Quantile(const std::vector<double>& sorted, double f)
{
    // For four values and f = 0.25, at is 0.75: the result lies three quarters of the way from the
    // first value to the second. The vector must not be empty, which RatioLine sees to before it
    // calls.
    const double at = f * double(sorted.size() - 1);
    const size_t below = size_t(at);
    // At f = 1 below is already the last index, so above is held there too.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - double(below)) * (sorted[above] - sorted[below]);
}

}  // namespace

PairedSamples SampleInPairs(const TimedSample& measured, const TimedSample& floor, int pairs, int warmUps)
{
    PairedSamples samples;
    for (int i = 0; i < warmUps; ++i) {
        // Warm-up times are thrown away; a negative time is how a side says that it could not run.
        if (measured() < 0.0 || floor() < 0.0) {
            samples.failure = "a side did not run";
            return samples;
        }
    }
    for (int i = 0; i < pairs; ++i) {
        const double a = measured();
        const double b = floor();
        // The floor becomes the divisor in RatioLine, so zero is refused here as well.
        if (a < 0.0 || b <= 0.0) {
            // Drops the pairs taken so far, so a failure never comes with a partial result.
            samples = PairedSamples{{}, {}, "a side did not run"};
            return samples;
        }
        samples.measured.push_back(a);
        samples.floor.push_back(b);
    }
    return samples;
}

std::string RatioLine(const std::string& name, const PairedSamples& samples)
{
    if (!samples.failure.empty() || samples.measured.empty()) {
        return name + " ratio: not measured (" + (samples.failure.empty() ? "no pairs" : samples.failure) + ")";
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < samples.measured.size(); ++i) {
        // Each ratio stays within its own pair, so a slowdown that hits both sides alike largely
        // cancels out.
        ratios.push_back(samples.measured[i] / samples.floor[i]);
    }
    std::sort(ratios.begin(), ratios.end());
    char line[256];
    std::snprintf(line, sizeof line, "%s ratio: %.2f (middle half %.2f-%.2f, all %.2f-%.2f, %zu interleaved pairs)",
                  name.c_str(), Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75),
                  ratios.front(), ratios.back(), ratios.size());
    return line;
}
