// scene_budget.h -- what loading one scene may cost, and how many pixels its pictures may still decode
#pragma once

#include <algorithm>

// Any scene directory, whatever its files, loads in the game, the checker and the viewer within this
// peak memory and time on a two-core machine; each reader's bound is chosen to keep to them.
constexpr long long kSceneMemoryBudgetBytes = 1000LL * 1000 * 1000;
constexpr double kSceneLoadBudgetSeconds = 10.0;

// All the pictures of a scene, companions included, decode at most this many pixels: 64 Mi pixels are
// 256 MiB as textures. Each picture file counts once, however many lines name it.
constexpr long long kMaxScenePixels = 64LL * 1024 * 1024;

// Each scan of a JPEG passes over the samples of its components again, and a progressive file may hold
// many: the scans of a scene's pictures pass over at most this many samples a pixel of its budget. A
// progressive three-component picture of the usual script takes about 8 a pixel, a four-component one 24.
constexpr long long kScanSamplesPerPixel = 8;

// Decoding a file costs time in proportion to its bytes too (a JPEG of noise at full quality is about six
// bytes a pixel): a scene's pictures are read from files of at most one byte a pixel of its budget together.
constexpr long long kPictureFileBytesPerPixel = 1;

class PixelBudget {
public:
    // A scene's budget; a smaller one keeps a harness that decodes many pictures quick.
    explicit PixelBudget(long long pixels = kMaxScenePixels)
        : m_left(pixels), m_scanSamplesLeft(pixels * kScanSamplesPerPixel),
          m_fileBytesLeft(pixels * kPictureFileBytesPerPixel)
    {
    }

    long long Left() const { return m_left; }
    long long FileBytesLeft() const { return m_fileBytesLeft; }
    // A picture that was decoded, or whose decoding was tried, from a file of fileBytes: its time is spent
    // either way.
    void Spend(long long pixels, long long fileBytes)
    {
        m_left -= std::min(pixels, m_left);
        m_fileBytesLeft -= std::min(fileBytes, m_fileBytesLeft);
    }

    long long ScanSamplesLeft() const { return m_scanSamplesLeft; }
    // A scan about to be decoded; false, with nothing left, for one that would pass over more than is left.
    bool SpendScan(long long samples)
    {
        const bool within = samples <= m_scanSamplesLeft;
        m_scanSamplesLeft = within ? m_scanSamplesLeft - samples : 0;
        return within;
    }

private:
    long long m_left;
    long long m_scanSamplesLeft;
    long long m_fileBytesLeft;
};
