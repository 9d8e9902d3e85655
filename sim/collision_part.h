// collision_part.h -- a point against the faces of a collision part, by the rule of the laser hit test
#pragma once

#include "model/geometry.h"

// The hit test takes a part as the space on the inner side of all its faces' planes; it skips a
// degenerate face, and a point on a plane is outside it.
enum class FaceSide { Inside, Outside, Degenerate };
FaceSide SideOfFace(const ModelTriangle& face, const Vec3f& point);
