// cockpit_window.cpp -- what the cockpit picture covers of the view, read from its texture: the HUD keeps off it
#include "view/cockpit_window.h"

#include "view/fixed_gl_state.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// A box of texels, both ends included; empty while right < left.
struct TexelBox {
    int left, bottom, right, top;

    void Add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

TexelBox NoTexels(const CockpitCover& cover) { return {cover.width, cover.height, -1, -1}; }

// Marks every covered texel that a chain of covered neighbours joins to the picture's edge.
std::vector<bool> CoveredFromTheEdge(const CockpitCover& cover)
{
    std::vector<bool> reached(cover.alpha.size(), false);
    std::vector<int> next;
    const auto visit = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * cover.width + x;
        if (x >= 0 && y >= 0 && x < cover.width && y < cover.height && !reached[i] && cover.Covers(x, y)) {
            reached[i] = true;
            next.push_back(static_cast<int>(i));
        }
    };
    for (int x = 0; x < cover.width; ++x) {
        visit(x, 0);
        visit(x, cover.height - 1);
    }
    for (int y = 0; y < cover.height; ++y) {
        visit(0, y);
        visit(cover.width - 1, y);
    }
    while (!next.empty()) {
        const int i = next.back();
        next.pop_back();
        const int x = i % cover.width, y = i / cover.width;
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
    return reached;
}

}  // namespace

bool CockpitCover::Covers(int x, int y) const
{
    return alpha[static_cast<size_t>(y) * width + x] > kOverlayAlphaCut * 255.0f;
}

CockpitCover ReadCockpitCover(unsigned int textureName)
{
    CockpitCover cover;
    if (textureName == 0) {
        return cover;
    }
    glBindTexture(GL_TEXTURE_2D, textureName);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &cover.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &cover.height);
    cover.width = std::max(cover.width, 0);
    cover.height = std::max(cover.height, 0);
    cover.alpha.resize(static_cast<size_t>(cover.width) * cover.height);
    if (!cover.alpha.empty()) {
        GLint packAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, cover.alpha.data());
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return cover;
}

ViewFractions FindClearWindow(const CockpitCover& cover)
{
    TexelBox clear = NoTexels(cover);
    for (int y = 0; y < cover.height; ++y) {
        for (int x = 0; x < cover.width; ++x) {
            if (!cover.Covers(x, y)) {
                clear.Add(x, y);
            }
        }
    }
    if (clear.right < clear.left + 2 || clear.top < clear.bottom + 2) {
        return {};
    }
    // The texture is filtered: where an edge texel's alpha is near the cut, the opaque side reaches up to a
    // texel into it.
    return {static_cast<float>(clear.left + 1) / cover.width, static_cast<float>(clear.bottom + 1) / cover.height,
            static_cast<float>(clear.right) / cover.width, static_cast<float>(clear.top) / cover.height};
}

ViewFractions FindSight(const CockpitCover& cover)
{
    const std::vector<bool> frame = CoveredFromTheEdge(cover);
    TexelBox sight = NoTexels(cover);
    for (int y = 0; y < cover.height; ++y) {
        for (int x = 0; x < cover.width; ++x) {
            if (cover.Covers(x, y) && !frame[static_cast<size_t>(y) * cover.width + x]) {
                sight.Add(x, y);
            }
        }
    }
    if (sight.right < sight.left) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // A texel each side, for the filtering.
    return {static_cast<float>(sight.left - 1) / cover.width, static_cast<float>(sight.bottom - 1) / cover.height,
            static_cast<float>(sight.right + 2) / cover.width, static_cast<float>(sight.top + 2) / cover.height};
}
