// glyphs.h -- a small 5x7 block font for hull numbers and console labels
#pragma once

#include "canvas.h"

#include <string>

// Draws text with its cells laid along `across` (one glyph pixel to the right) and `down` (one glyph
// pixel down), so the lettering can run in any direction across a texture. Unknown characters are blank.
void DrawText(Canvas& canvas, const std::string& text, Point2 origin, Point2 across, Point2 down, Rgb colour,
              double opacity = 1.0);
