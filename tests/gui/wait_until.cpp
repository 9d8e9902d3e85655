// wait_until.cpp -- the GUI tests' one wait: the toolkit's events keep flowing until a condition holds
#include "tests/gui/wait_until.h"

#include "tests/waiting.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        if (std::chrono::steady_clock::now() - start > WaitCap()) {
            return false;
        }
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    }
    return true;
}
