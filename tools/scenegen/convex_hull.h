// convex_hull.h -- the convex hull of a point set as a closed triangle mesh
#pragma once

#include "vector3.h"

#include <array>
#include <vector>

using HullTriangle = std::array<V3, 3>;

// Triangles of the hull, each counter-clockwise seen from outside, so that (P2 - P1) x (P3 - P1)
// points out. Points within `tolerance` of the hull's surface count as on it. Empty when the
// points span no volume.
std::vector<HullTriangle> ConvexHull(const std::vector<V3>& points, double tolerance);
