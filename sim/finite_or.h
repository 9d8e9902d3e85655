// finite_or.h -- values from param.txt may be inf or nan; the simulation falls back to its built-in ones
#pragma once

#include <cmath>

inline float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
