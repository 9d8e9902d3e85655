// pointer.h -- the real pointer for the GUI tests: moved through the X server, as a player's mouse moves it
#pragma once

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <functional>

// Moves the pointer to `onScreen` (screen coordinates) and waits until `done` holds. A move that has not left
// the pointer there within a second, while `done` still does not hold, is sent again. A failure says where the
// pointer is and which window it is over.
testing::AssertionResult MovePointerUntil(const wxPoint& onScreen, const std::function<bool()>& done);

// Moves the pointer to `onScreen` and waits until the X server has it there: for a place where nothing moves
// it on by itself.
testing::AssertionResult MovePointerTo(const wxPoint& onScreen);
