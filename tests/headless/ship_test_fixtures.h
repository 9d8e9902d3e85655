// ship_test_fixtures.h -- small hand-built collision parts and placed ships for the simulation tests
#pragma once

#include "model/model.h"
#include "sim/ship.h"

#include <memory>

namespace ship_test {

// Axis-aligned box [lo, hi] as a closed convex part: 12 triangles, counter-clockwise seen from outside.
inline std::unique_ptr<ModelObject> MakeBoxPart(const Vec3f& lo, const Vec3f& hi)
{
    auto part = std::make_unique<ModelObject>();
    const float centre[3] = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    const float half[3] = {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (hi.z - lo.z) / 2};
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            // Tangents u, v with u x v along the outward normal.
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            Vec3f corner[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int c = 0; c < 4; ++c) {
                float p[3] = {centre[0], centre[1], centre[2]};
                p[axis] += sign * half[axis];
                p[ua] += su[c] * half[ua];
                p[va] += sign * sv[c] * half[va];
                corner[c] = {p[0], p[1], p[2]};
            }
            for (int t = 0; t < 2; ++t) {
                auto triangle = std::make_unique<ModelTriangle>();
                triangle->SetPoint1(corner[0]);
                triangle->SetPoint2(corner[1 + t]);
                triangle->SetPoint3(corner[2 + t]);
                part->triangles.push_back(std::move(triangle));
            }
        }
    }
    return part;
}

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
