// sound_output.h -- where the view sends the tick's sounds; the main window hands in the real effects
#pragma once

#include "model/geometry.h"
#include "sim/sound_events.h"

class SoundOutput {
public:
    // Starts the recorded sounds as heard from the listener (the camera ship, its matrix).
    virtual void Play(const SoundEventLog& events, const Matrix4f& listener, int listenerShip) = 0;
    // Holds the sounds that are playing where they are, or lets them go on.
    virtual void SetPaused(bool paused) = 0;

protected:
    ~SoundOutput() = default;
};
