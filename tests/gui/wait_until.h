// wait_until.h -- the GUI tests' one wait: the toolkit's events keep flowing until a condition holds
#pragma once

#include <functional>

// Pumps events and idle turns until condition holds; false when it still does not at the suite's wait cap
// (tests/waiting.h).
bool WaitUntil(const std::function<bool()>& condition);
