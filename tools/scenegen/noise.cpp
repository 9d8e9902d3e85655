// noise.cpp -- value noise on an integer lattice
#include "noise.h"

#include "random.h"

#include <cmath>

namespace {

double Fade(double t) { return t * t * (3.0 - 2.0 * t); }
double Mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

double ValueNoise3(double x, double y, double z, uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy), iz = static_cast<int32_t>(fz);
    const double tx = Fade(x - fx), ty = Fade(y - fy), tz = Fade(z - fz);
    double corner[2][2][2];
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                corner[dz][dy][dx] = HashToUnit(ix + dx, iy + dy, iz + dz, seed);
    const double y0 = Mix(Mix(corner[0][0][0], corner[0][0][1], tx), Mix(corner[0][1][0], corner[0][1][1], tx), ty);
    const double y1 = Mix(Mix(corner[1][0][0], corner[1][0][1], tx), Mix(corner[1][1][0], corner[1][1][1], tx), ty);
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
    return sum / total;
}
