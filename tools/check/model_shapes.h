// model_shapes.h -- what the ship model and the explosions must satisfy beyond reading cleanly
#pragma once

#include "model/model.h"
#include "tools/check/scene_check.h"

#include <vector>

// A bounding sphere, guns and collision parts; every part inside the sphere, since the hit test
// looks at the parts only when the laser's end is inside it.
void CheckShipModel(const Model& ship, const std::vector<TriangleLine>& triangles, const wxString& path,
                    Findings& findings);

// The body's triangles are textured and map the atlas's top-left cell, which the animation steps on from.
void CheckAtlasCoordinates(const std::vector<TriangleLine>& triangles, Findings& findings, const wxString& path);
