// pointer.cpp -- the real pointer for the GUI tests: moved through the X server, as a player's mouse moves it
#include "tests/gui/pointer.h"

#include "tests/gui/wait_until.h"
#include "tests/waiting.h"

#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>

namespace {

constexpr auto kTimeForAMove = std::chrono::seconds(1);

wxString WhereThePointerIs()
{
    // wxFindWindowAtPointer fills in `at` and returns null when the pointer is over no window of
    // this program, hence the fallback text.
    wxPoint at;
    const wxWindow* under = wxFindWindowAtPointer(at);
    return wxString::Format("the pointer is at (%d, %d) over %s", at.x, at.y,
                            under != nullptr ? under->GetName() : wxString("no window of this program"));
}

}  // namespace

testing::AssertionResult MovePointerUntil(const wxPoint& onScreen, const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + WaitCap();
    // The move is sent at least once, even if `done` holds already. The loop also stops once the
    // pointer has arrived: sending the same place again would move nothing, so only waiting for
    // `done` is left.
    do {
        wxUIActionSimulator().MouseMove(onScreen);
        const auto resend = std::chrono::steady_clock::now() + kTimeForAMove;
        while (!done() && std::chrono::steady_clock::now() < resend) {
            // Events are handled between two looks, because `done` may depend on the program
            // having seen the motion.
            RunLoopFor(std::chrono::milliseconds(10));
        }
        if (done()) {
            return testing::AssertionSuccess();
        }
    } while (wxGetMousePosition() != onScreen && std::chrono::steady_clock::now() < giveUp);
    // Reached with the pointer in place or with the time used up; either way `done` gets one more
    // wait before the failure.
    if (WaitUntil(done)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "sent to (" << onScreen.x << ", " << onScreen.y << "); "
                                       << WhereThePointerIs().utf8_string();
}

testing::AssertionResult MovePointerTo(const wxPoint& onScreen)
{
    return MovePointerUntil(onScreen, [onScreen] { return wxGetMousePosition() == onScreen; });
}
