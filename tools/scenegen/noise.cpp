// noise.cpp -- value noise on an integer lattice, hashed through a fixed shuffled table
#include "noise.h"

#include "random.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// Gives smooth pseudo-random values for points in space. ValueNoise3 finds the lattice cell around
// a point, looks up its eight corners through LatticeValue and blends them along x, then y, then
// z. FractalNoise3 calls it repeatedly at doubling frequency and averages the results. Both rest
// on one pair of tables, filled on the first call of Tables and only read afterwards.
constexpr int kTableSize = 256;

struct LatticeTables {
    std::array<int, kTableSize> permutation;
    std::array<double, kTableSize> value;
};

// Built once from a fixed seed, so the noise is the same on every run.
const LatticeTables& Tables()
{
    static const LatticeTables tables = [] {
        LatticeTables t;
        SceneRandom random(0x0A15E);
        for (int i = 0; i < kTableSize; ++i) {
            t.permutation[i] = i;
            t.value[i] = random.Uniform();
        }
        for (int i = kTableSize - 1; i > 0; --i)
            std::swap(t.permutation[i], t.permutation[random.Next() % (i + 1)]);
        return t;
    }();
    return tables;
}

// The mask wraps negative coordinates too, so x = -1 reads entry 255 and the noise repeats every
// 256 units on an axis. It works only while kTableSize is 256.
double LatticeValue(const LatticeTables& t, int x, int y, int z)
{
    const auto& p = t.permutation;
    return t.value[p[(p[(p[x & 255] + y) & 255] + z) & 255]];
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a visible crease.
double Fade(double t) { return t * t * (3.0 - 2.0 * t); }
double Mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

double ValueNoise3(double x, double y, double z, uint32_t seed)
{
    const LatticeTables& t = Tables();
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    // Each seed looks at another part of the lattice.
    const int ix = static_cast<int>(fx) + static_cast<int>(seed * 67u % 256u);
    const int iy = static_cast<int>(fy) + static_cast<int>(seed * 131u % 256u);
    const int iz = static_cast<int>(fz);
    const double tx = Fade(x - fx), ty = Fade(y - fy), tz = Fade(z - fz);
    const double y0 = Mix(Mix(LatticeValue(t, ix, iy, iz), LatticeValue(t, ix + 1, iy, iz), tx),
                          Mix(LatticeValue(t, ix, iy + 1, iz), LatticeValue(t, ix + 1, iy + 1, iz), tx), ty);
    const double y1 = Mix(Mix(LatticeValue(t, ix, iy, iz + 1), LatticeValue(t, ix + 1, iy, iz + 1), tx),
                          Mix(LatticeValue(t, ix, iy + 1, iz + 1), LatticeValue(t, ix + 1, iy + 1, iz + 1), tx), ty);
    return Mix(y0, y1, tz);
}

double FractalNoise3(double x, double y, double z, int octaves, uint32_t seed)
{
    double sum = 0.0, weight = 0.5, total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * ValueNoise3(x, y, z, seed + static_cast<uint32_t>(octave) * 7919u);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        z *= 2.0;
        weight *= 0.5;
    }
    // Dividing by the weights used keeps the range of a single octave: three octaves add up to 0.5
    // + 0.25 + 0.125 = 0.875. At least one octave is needed, or total stays zero.
    return sum / total;
}
