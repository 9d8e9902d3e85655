// wait_until.h -- the GUI tests' waits: the toolkit's events keep flowing until a condition holds, or for a time
#pragma once

#include <chrono>
#include <functional>

// Pumps events and idle turns until condition holds; false when it still does not at the suite's wait cap
// (tests/waiting.h).
bool WaitUntil(const std::function<bool()>& condition);

// Pumps events and idle turns for this long on the wall clock, for what only the passing of time brings: a
// round played on for a while, or the boxes of the toolkit's log, which would show at idle time.
void RunLoopFor(std::chrono::milliseconds duration);
