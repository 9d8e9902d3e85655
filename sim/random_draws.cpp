// random_draws.cpp -- the game's pseudo-random draws for start places, respawn places and AI picks
#include "sim/random_draws.h"

namespace {

constexpr int kDrawRange = 32768;

int DrawTruncatedFraction(RandomDraw draw)
{
    return static_cast<int>(DrawFraction(draw));
}

}  // namespace

int DrawGameRandom(RandomDraw draw)
{
    // The C library may give more than 15 bits; the low ones are the game's range.
    return draw() & (kDrawRange - 1);
}

float DrawFraction(RandomDraw draw)
{
    return static_cast<float>(DrawGameRandom(draw)) / kDrawRange;
}

const Vec3f& DrawGridDirection(RandomDraw draw)
{
    return directionTable[DrawGameRandom(draw) * kDirectionCount / kDrawRange];
}

Vec3f DrawAiPick(RandomDraw draw)
{
    Vec3f pick;
    pick.x = static_cast<float>(DrawTruncatedFraction(draw));
    pick.y = static_cast<float>(DrawTruncatedFraction(draw));
    pick.z = static_cast<float>(DrawTruncatedFraction(draw));
    return pick;
}
