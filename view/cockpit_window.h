// cockpit_window.h -- where the cockpit picture lets the scene through: the HUD keeps inside it
#pragma once

// A rectangle of the view in fractions of its width and height, from its bottom left.
struct ViewFractions {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 1.0f;
    float top = 1.0f;
};

// The box round every texel of the overlay texture that the alpha test lets the scene through, less a texel
// each side, as the overlay stretches it over the view; the whole view when that leaves nothing, or there is
// no picture. Needs a current context;
// leaves no texture bound.
ViewFractions FindClearWindow(unsigned int textureName);
