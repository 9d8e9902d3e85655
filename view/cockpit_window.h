// cockpit_window.h -- what the cockpit picture covers of the view, read from its texture: the HUD keeps off it
#pragma once

#include <vector>

// A rectangle of the view in fractions of its width and height, from its bottom left.
struct ViewFractions {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 1.0f;
    float top = 1.0f;
};

// The cockpit texture's alpha, its rows up the view as the overlay stretches it over the view; empty when the
// scene has no picture.
struct CockpitCover {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;

    // The alpha test draws texel (x, y) of the picture over the scene.
    bool Covers(int x, int y) const;
};

// Needs a current context; leaves no texture bound.
CockpitCover ReadCockpitCover(unsigned int textureName);

// The box round every texel that the alpha test lets the scene through, less a texel each side; the whole view
// when that leaves nothing, or there is no picture.
ViewFractions FindClearWindow(const CockpitCover& cover);

// The box round the covered texels that do not reach the picture's edge: a sight painted inside the window.
// Empty (right <= left) when there is none.
ViewFractions FindSight(const CockpitCover& cover);
