// mesh_orientation.h -- turning faces outward and moving meshes
#pragma once

#include "mesh.h"

#include <functional>

// Reverses every triangle whose face normal points towards the interior point given for its centroid.
void OrientAway(Mesh& mesh, const std::function<V3(const V3& centroid)>& interiorNear);
void Translate(Mesh& mesh, const V3& offset);
