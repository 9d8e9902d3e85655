// waiting.h -- the one cap on every wait of the suite: long enough for a loaded machine, short enough to fail
#pragma once

#include <chrono>
#include <cstdlib>

// A test that waits for something to happen gives up after this long and fails. VEXA_TEST_WAIT_SECONDS
// sets it (a slow or instrumented build may want more); the default is generous, as a wait that holds
// ends as soon as its condition does.
inline std::chrono::milliseconds WaitCap()
{
    constexpr double kDefaultSeconds = 30.0;
    const char* setting = std::getenv("VEXA_TEST_WAIT_SECONDS");
    const double seconds = setting != nullptr && std::atof(setting) > 0.0 ? std::atof(setting) : kDefaultSeconds;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}
