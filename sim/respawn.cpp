// respawn.cpp -- where a ship starts its next life once its explosion has ended
#include "sim/respawn.h"

#include "sim/random_draws.h"

namespace {

constexpr float kRespawnRadii = 10.0f;

}  // namespace

void RespawnShip(Ship& ship, float shipRadius, RandomDraw draw)
{
    const Vec3f& direction = DrawGridDirection(draw);
    const Vec3f aiPick = DrawAiPick(draw);
    const float reach = kRespawnRadii * shipRadius;
    ship.Place(reach * direction.x, reach * direction.y, reach * direction.z, aiPick, 0.0f, 0.0f, 0.0f, 0.0f);
}
