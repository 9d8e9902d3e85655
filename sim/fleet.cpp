// fleet.cpp -- the ships of a scene: made once from the ship model, scattered and tuned at each new round
#include "sim/fleet.h"

#include "sim/tuning_record.h"

#include <memory>

namespace {

constexpr float kStartRadii = 10.0f;  // start cells are centred this many ship radii out along a grid direction

}  // namespace

// Appends without clearing, so ids match indices only when `ships` starts out empty.
void CreateFleet(ObjectArray<Ship>& ships, const Model& shipModel, int count)
{
    const BoundingSphere sphere = shipModel.GetBoundingSphere();
    for (int id = 0; id < count; ++id) {
        ships.push_back(std::make_unique<Ship>(id));
        Ship& ship = *ships.back();
        ship.SetGuns(shipModel.GetGunMounts(), shipModel.GetGunMountCount());
        ship.SetBoundingSphere(sphere.radius, sphere.centre.x, sphere.centre.y, sphere.centre.z);
    }
}

// `count` must not exceed ships.size(), as the indexing here has no check of its own; GameRound
// passes TakingPartCount() for this.
void ScatterShips(ObjectArray<Ship>& ships, unsigned count, float shipRadius, RandomDraw draw)
{
    const float reach = kStartRadii * shipRadius;
    // The cube's edge is twice the reach, so subtracting `reach` centres the offsets on zero: with
    // radius 2, reach is 20 and cell 40, and a fraction of 0.25 gives 40 * 0.25 - 20 = -10.
    const float cell = 2.0f * reach;
    for (unsigned i = 0; i < count; ++i) {
        const Vec3f& direction = DrawGridDirection(draw);
        // One statement per draw fixes the order x, y, z; as arguments of a single call their
        // order would be unspecified, and the same random sequence could scatter ships
        // differently.
        const float ox = cell * DrawFraction(draw) - reach;
        const float oy = cell * DrawFraction(draw) - reach;
        const float oz = cell * DrawFraction(draw) - reach;
        Ship& ship = *ships[i];
        ship.SetID(static_cast<int>(i));
        const Vec3f aiPick = DrawAiPick(draw);
        ship.Place(reach * direction.x + ox, reach * direction.y + oy, reach * direction.z + oz, aiPick, 0.0f, 0.0f,
                   0.0f, 0.0f);
        ship.SetKills(0);
        ship.SetDeaths(0);
    }
}

void TuneShips(ObjectArray<Ship>& ships, unsigned count, const GameParameters& params)
{
    for (unsigned i = 0; i < count; ++i) {
        ships[i]->ApplyParameters(params);
    }
    // With no ships taking part, ships[0] may not exist.
    if (count > 0) {
        Ship& player = *ships[0];
        player.SetInput(kThrust, params.ship_limit_u[kThrust]);
        player.SelectDamping(kThrust, 0);
    }
}
