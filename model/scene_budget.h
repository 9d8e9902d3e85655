// scene_budget.h -- what loading one scene may cost, and how many pixels its pictures may still decode
#pragma once

#include <algorithm>

// Any scene directory, whatever its files, loads in the game, the checker and the viewer within this
// peak memory (and within 10 s on a two-core machine); each reader's bound is chosen to keep to it.
constexpr long long kSceneMemoryBudgetBytes = 1000LL * 1000 * 1000;

// All the pictures of a scene, companions included, decode at most this many pixels: 64 Mi pixels are
// 256 MiB as textures. Each picture file counts once, however many lines name it.
constexpr long long kMaxScenePixels = 64LL * 1024 * 1024;

class PixelBudget {
public:
    // A scene's budget; a smaller one keeps a harness that decodes many pictures quick.
    explicit PixelBudget(long long pixels = kMaxScenePixels) : m_left(pixels) {}

    long long Left() const { return m_left; }
    // A picture that was decoded, or whose decoding was tried: its time is spent either way.
    void Spend(long long pixels) { m_left -= std::min(pixels, m_left); }

private:
    long long m_left;
};
