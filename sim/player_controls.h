// player_controls.h -- what the keys, the pointer and the pads set on ship 0, as one record a replay keeps
#pragma once

#include "sim/replay_bytes.h"
#include "sim/ship.h"

// Every field of ship 0 that the player's input writes. A replay keeps the record whenever it differs before a
// tick from what the previous tick left, so it does not matter which key, button, stick or pointer wrote it.
struct PlayerControls {
    float u[kControlAxes] = {};
    float b[kControlAxes] = {};
    int trigger = 0;
    int gunMode = kGunsInTurn;
    uint32_t gunModeChoices = 0;
    int steerActive = 0;
    float steerTimer = 0.0f;

    static PlayerControls Of(const Ship& ship);
    void ApplyTo(Ship& ship) const;
    bool operator==(const PlayerControls& other) const;
    bool operator!=(const PlayerControls& other) const { return !(*this == other); }

    void Write(ByteWriter& out) const;
    // Fails the reader on a flag other than 0 or 1.
    static PlayerControls Read(ByteReader& in);
};
