// radar_draw.h -- the two small radar displays in the top corners of the view
#pragma once

#include "model/object_array.h"
#include "sim/ship.h"
#include "view/pixel_box.h"

enum class RadarSide {
    Front,  // top-left corner: ships ahead of the camera
    Rear,   // top-right corner: ships behind it
};

// Which ships a radar shows: the first `count` of `ships` except the camera ship.
struct RadarContacts {
    ObjectArray<Ship>& ships;
    unsigned count;
    int cameraShip;
};

// The corner of a view of viewWidth x viewHeight pixels that a radar takes.
PixelBox RadarBox(RadarSide side, int viewWidth, int viewHeight);

// Draws one radar in its corner of a view of viewWidth x viewHeight pixels: the radar picture as a
// square of the corner's height, the camera ship as a dot at the centre, and every other ship on this
// side of the camera as a dot at its direction seen from the camera. Needs the model-view matrix at
// identity; leaves the corner's viewport and projection for the caller to restore.
void DrawRadar(RadarSide side, int viewWidth, int viewHeight, unsigned int radarTexture, const RadarContacts& contacts);
