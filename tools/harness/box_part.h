// box_part.h -- a hand-built box-shaped collision part, for the simulation tests and the tick bench
#pragma once

#include "model/model.h"

#include <memory>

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
