// game_pads.h -- game controllers and joysticks: opened at start and when plugged in, closed when unplugged
#pragma once

#include "view/pad_source.h"

#include <SDL_gamecontroller.h>

#include <vector>

// Starts SDL's controller subsystem for its own life, leaving the others (sound) alone. Without it, or
// without any pad, every read is neutral. Nothing is ever reported.
class GamePads final : public PadSource {
public:
    GamePads();
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Takes in the pads plugged in or out since the last call and reads them all together: of each stick
    // axis the largest deflection, fire and each key when any pad holds it. Allocates only when a pad has
    // been plugged in.
    PadState Poll() override;

    // Whether a pad is open, as of the last Poll.
    bool HasPads() const override { return !m_pads.empty(); }

private:
    struct Pad {
        SDL_GameController* controller;  // null for a joystick that SDL has no controller mapping for
        SDL_Joystick* joystick;
        SDL_JoystickID id;
    };

    void OpenNewDevices();
    void Close(SDL_JoystickID id);
    void TakeDeviceEvents();

    bool m_started = false;
    std::vector<Pad> m_pads;
};
