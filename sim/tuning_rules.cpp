// tuning_rules.cpp -- the replacements a ship makes for param.txt values it cannot fly with
#include "sim/tuning_rules.h"

#include "sim/finite_or.h"

#include <climits>

float UsableMass(float mass, float builtIn)
{
    return std::isfinite(mass) && mass > 0.0f ? mass : builtIn;
}

int DeathThreshold(float value, float builtIn)
{
    const float v = FiniteOr(value, builtIn);
    if (v >= 2147483648.0f) {
        return INT_MAX;
    }
    if (v < -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

AIValueChoice ChooseAIValue(int mode)
{
    if (mode <= 0) {
        return AIValueChoice::First;
    }
    return mode == 1 ? AIValueChoice::Second : AIValueChoice::DrawnAtPlacement;
}
