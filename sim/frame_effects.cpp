// frame_effects.cpp -- the simulation's share of each frame: explosion and spark clocks, respawn
#include "sim/frame_effects.h"

#include "model/explosion_clock.h"
#include "sim/respawn.h"

void AdvanceShipEffects(Ship& ship, float dt, float shipRadius, RandomDraw draw)
{
    if (ship.IsExploding()) {
        if (!AdvanceExplosionClock(dt, ship.GetExplosionAge())) {
            RespawnShip(ship, shipRadius, draw);
        }
        return;
    }
    for (const auto& spark : ship.GetSparks()) {
        if (spark->IsActive() && !AdvanceExplosionClock(dt, spark->GetAge())) {
            spark->SetActive(0);
        }
    }
}
