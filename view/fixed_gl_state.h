// fixed_gl_state.h -- the OpenGL state that every frame of the game starts from
#pragma once

// Lighting, materials, depth test, texturing, the additive blend function and the alpha test; the
// frame switches blending and the alpha test on and off itself. Needs a current OpenGL context.
void SetFixedGlState();

// The overlays' alpha test lets the scene through where a texel's alpha is at most this.
constexpr float kOverlayAlphaCut = 0.5f;

// Point sizes and line widths are given in the desktop's logical pixels and set in physical ones, contentScale
// (the desktop's scale, 2 on a high-DPI desktop) of them each, so that radar dots, laser bolts and marks look
// the same at every scale. SetPixelScale sets the scale and the game's sizes: 3-pixel dots and 1-pixel lines.
// Each needs a current OpenGL context.
void SetPixelScale(double contentScale);
void SetPointSize(float logicalPixels);
void SetLineWidth(float logicalPixels);
