// fixed_gl_state.h -- the OpenGL state that every frame of the game starts from
#pragma once

// Lighting, materials, depth test, texturing, the additive blend function and the alpha test; the
// frame switches blending and the alpha test on and off itself. Needs a current OpenGL context.
void SetFixedGlState();
