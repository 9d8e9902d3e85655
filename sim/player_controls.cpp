// player_controls.cpp -- what the keys, the pointer and the pads set on ship 0, as one record a replay keeps
#include "sim/player_controls.h"

#include <algorithm>

PlayerControls PlayerControls::Of(const Ship& ship)
{
    PlayerControls c;
    std::copy(std::begin(ship.u), std::end(ship.u), c.u);
    std::copy(std::begin(ship.b), std::end(ship.b), c.b);
    c.trigger = ship.trigger;
    c.gunMode = ship.gunMode;
    c.gunModeChoices = ship.gunModeChoices;
    c.steerActive = ship.steerActive;
    c.steerTimer = ship.steerTimer;
    return c;
}

void PlayerControls::ApplyTo(Ship& ship) const
{
    std::copy(std::begin(u), std::end(u), ship.u);
    std::copy(std::begin(b), std::end(b), ship.b);
    ship.trigger = trigger;
    if (ship.gunMode != gunMode || ship.gunModeChoices != gunModeChoices) {
        ship.SetGunMode(gunMode);  // a mode chosen arms its guns, as the key that chose it did
        ship.gunModeChoices = gunModeChoices;
    }
    ship.steerActive = steerActive;
    ship.steerTimer = steerTimer;
}

bool PlayerControls::operator==(const PlayerControls& other) const
{
    // By their bits, so that a not-a-number that stays is no change.
    for (int k = 0; k < kControlAxes; ++k) {
        if (FloatBits(u[k]) != FloatBits(other.u[k]) || FloatBits(b[k]) != FloatBits(other.b[k])) {
            return false;
        }
    }
    return trigger == other.trigger && gunMode == other.gunMode && gunModeChoices == other.gunModeChoices &&
           steerActive == other.steerActive && FloatBits(steerTimer) == FloatBits(other.steerTimer);
}

void PlayerControls::Write(ByteWriter& out) const
{
    for (int k = 0; k < kControlAxes; ++k) {
        out.Float(u[k]);
        out.Float(b[k]);
    }
    out.U8(static_cast<uint8_t>(trigger | (steerActive << 1)));
    out.U32(static_cast<uint32_t>(gunMode));
    out.U32(gunModeChoices);
    out.Float(steerTimer);
}

PlayerControls PlayerControls::Read(ByteReader& in)
{
    PlayerControls c;
    for (int k = 0; k < kControlAxes; ++k) {
        c.u[k] = in.Float();
        c.b[k] = in.Float();
    }
    const uint8_t flags = in.U8();
    c.trigger = flags & 1;
    c.steerActive = (flags >> 1) & 1;
    if (flags > 3) {
        in.Fail();
    }
    // Any gun mode is safe: one the rules do not know leaves every gun idle.
    c.gunMode = static_cast<int32_t>(in.U32());
    c.gunModeChoices = in.U32();
    c.steerTimer = in.Float();
    return c;
}
