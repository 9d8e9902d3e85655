// ship_hull.h -- the fighter's visible meshes, its engine glow and its collision solids (design coordinates)
#pragma once

#include "mesh.h"

#include <vector>

struct HullPieces {
    Mesh fuselage;  // skin, nozzle lip, nozzle wall and engine face
    Mesh canopy;
    Mesh wings[2];  // right, left; each with its wingtip rail
    Mesh fin;
    Mesh tailplanes[2];

    Mesh All() const;
};

// Every piece is a closed surface, counter-clockwise seen from outside, textured with `texture`.
HullPieces BuildHull(int texture);
// Nested flame cones and heat discs behind the nozzle, for the translucent stage.
Mesh BuildEngineGlow();
// Closed convex solids that together hold every vertex of the hull.
std::vector<Mesh> BuildCollisionParts(const HullPieces& hull);
