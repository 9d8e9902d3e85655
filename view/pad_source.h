// pad_source.h -- where the view reads the game controllers from; the main window hands in the real pads
#pragma once

#include "view/pad_state.h"

class PadSource {
public:
    // The controls held now, all pads together; neutral without pads.
    virtual PadState Poll() = 0;
    // Whether a pad is open, as of the last Poll.
    virtual bool HasPads() const = 0;

protected:
    ~PadSource() = default;
};
