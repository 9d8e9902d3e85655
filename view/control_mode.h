// control_mode.h -- what the mouse does: steer and fire during a game, or nothing (the View menu's choices)
#pragma once

constexpr int kControlModeMouse = 1;   // a game is on: the pointer steers and the left button fires
constexpr int kControlModeReal = 2;    // "Control Real", and after a round's end
constexpr int kControlModeArcade = 3;  // "Control Arcade"
