// model_shapes.h -- what the ship model and the explosions must satisfy beyond reading cleanly
#pragma once

#include "model/model.h"
#include "tools/check/scene_check.h"

#include <vector>

// A bounding sphere of a radius above 0 (sphereLine is the line of the sphere record the model took,
// 0 for none), guns and collision parts; every part a solid the hit test can enter, inside the
// sphere, since the hit test looks at the parts only when the laser's end is inside it.
void CheckShipModel(const Model& ship, const std::vector<TriangleLine>& triangles, int sphereLine,
                    const wxString& path, Findings& findings);

// The body's triangles are textured and map the atlas's top-left cell, which the animation steps on from.
void CheckAtlasCoordinates(const std::vector<TriangleLine>& triangles, Findings& findings, const wxString& path);
