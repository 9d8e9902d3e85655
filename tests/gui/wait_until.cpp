// wait_until.cpp -- the GUI tests' waits: the toolkit's events keep flowing until a condition holds, or for a time
#include "tests/gui/wait_until.h"

#include "tests/waiting.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace {

void PumpEventsAndIdle()
{
    wxYield();
    wxTheApp->ProcessIdle();
    wxMilliSleep(2);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        if (std::chrono::steady_clock::now() - start > WaitCap()) {
            return false;
        }
        PumpEventsAndIdle();
    }
    return true;
}

void RunLoopFor(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    do {
        PumpEventsAndIdle();
    } while (std::chrono::steady_clock::now() < end);
}
