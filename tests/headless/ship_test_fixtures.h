// ship_test_fixtures.h -- placed ships and segments for the simulation tests (box-shaped parts: tools/harness)
#pragma once

#include "model/model.h"
#include "sim/ship.h"
#include "tools/harness/box_part.h"

namespace ship_test {

// A living ship with identity orientation at p, without turning or travel.
inline void PlaceShip(Ship& ship, const Vec3f& p) { ship.Place(p.x, p.y, p.z, Vec3f{}, 0, 0, 0, 0); }

inline ModelLine Segment(const Vec3f& s, const Vec3f& e)
{
    ModelLine line{};
    line.SetStart(s);
    line.SetEnd(e);
    return line;
}

}  // namespace ship_test
