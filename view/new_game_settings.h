// new_game_settings.h -- the New Game dialog's choice, kept by the main window and read by a new game
#pragma once

#include <cstdint>

// The notebook's pages: the game modes.
constexpr int32_t kDeathMatch = 0;

// Starts with the dialog's own initial values, so a game started before any OK is the default game.
struct NewGameSettings {
    int32_t gameMode = 0;     // notebook page; kDeathMatch, the only one
    int32_t playerKind = 0;   // 0 = Human flies ship 0, 1 = Computer
    int32_t shipCount = 4;    // 1 to kFleetSize
    int32_t timeMinutes = 15; // 1 to 240
};
