// noise.h -- smooth value noise and its fractal sums for nebulae, grime and fireballs
#pragma once

#include <cstdint>

// Trilinear value noise with a smooth fade, in [0, 1).
double ValueNoise3(double x, double y, double z, uint32_t seed);
// Sum of octaves of value noise, each twice the frequency and half the weight; in [0, 1).
double FractalNoise3(double x, double y, double z, int octaves, uint32_t seed);
