// sdl_subsystem.h -- the one way into SDL for every part of the program that uses it
#pragma once

#include <SDL.h>

// Starts the given SDL subsystems (counted: each start wants its SDL_QuitSubSystem). Only those
// subsystems are touched, so music and controllers come and go independently.
inline bool StartSdlSubsystem(Uint32 flags)
{
    // Ctrl-C must still end the program: SDL would otherwise catch the signal for an event queue nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(flags) == 0;
}
