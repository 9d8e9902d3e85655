// cockpit_window.cpp -- the box of the view that the cockpit picture leaves clear, read from its texture
#include "view/cockpit_window.h"

#include "view/fixed_gl_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

ViewFractions FindClearWindow(unsigned int textureName)
{
    const ViewFractions whole;
    if (textureName == 0) {
        return whole;
    }
    glBindTexture(GL_TEXTURE_2D, textureName);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> alpha(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    if (!alpha.empty()) {
        GLint packAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    int left = width, bottom = height, right = -1, top = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (alpha[static_cast<size_t>(y) * width + x] <= kOverlayAlphaCut * 255.0f) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    if (right < left + 2 || top < bottom + 2) {
        return whole;
    }
    // Texture rows run up the view, as the overlay's texture coordinates do. The texture is filtered: where an
    // edge texel's alpha is near the cut, the opaque side reaches up to a texel into it.
    return {static_cast<float>(left + 1) / width, static_cast<float>(bottom + 1) / height,
            static_cast<float>(right) / width, static_cast<float>(top) / height};
}
