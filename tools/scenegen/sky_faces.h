// sky_faces.h -- the six faces of the sky cube: their pictures, directions and texture coordinates
//
// Face point (u, v), both -1..1, looks along forward + u * right + v * up. Picture texel centres sit
// on u, v = -1 and 1 at the borders, so neighbouring faces share their edge texels' directions and
// the sky has no seams.
#pragma once

#include "vector3.h"

struct SkyFace {
    const char* pictureName;
    V3 forward;
    V3 up;
};

constexpr SkyFace kSkyFaces[6] = {
    {"sky_right.jpg", {1, 0, 0}, {0, 1, 0}}, {"sky_left.jpg", {-1, 0, 0}, {0, 1, 0}},
    {"sky_top.jpg", {0, 1, 0}, {0, 0, 1}},   {"sky_bottom.jpg", {0, -1, 0}, {0, 0, -1}},
    {"sky_back.jpg", {0, 0, 1}, {0, 1, 0}},  {"sky_front.jpg", {0, 0, -1}, {0, 1, 0}},
};

constexpr int kSkyPictureSize = 1024;

// Right as the viewer at the centre sees it, so the pictures are not mirrored from inside.
inline V3 FaceRight(const SkyFace& face) { return Cross(face.forward, face.up); }

inline V3 FaceDirection(const SkyFace& face, double u, double v)
{
    return Normalized(face.forward + FaceRight(face) * u + face.up * v);
}

// Texture coordinates of face point (u, v): the texel centres span the face from border to border.
inline double FaceS(double u) { return (0.5 + 0.5 * (u + 1.0) * (kSkyPictureSize - 1)) / kSkyPictureSize; }
inline double FaceT(double v) { return 1.0 - (0.5 + 0.5 * (1.0 - v) * (kSkyPictureSize - 1)) / kSkyPictureSize; }
