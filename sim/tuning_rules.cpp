// tuning_rules.cpp -- the replacements a ship makes for param.txt values it cannot fly with
#include "sim/tuning_rules.h"

#include "sim/tuning_record.h"
#include "sim/finite_or.h"

#include <algorithm>

#include <climits>

// Turns raw tuning values into usable ones. The largest damping magnitude sets the mass floor that
// UsableMass raises to and IsUsableMass tests against, so both need the same one to agree.
float StrongestDamping(const GameParameters& p)
{
    const GameParameters builtIn;
    float strongest = 0.0f;
    for (int k = 0; k < 4; ++k) {
        strongest = std::max({strongest, std::fabs(FiniteOr(p.ship_lb[k], builtIn.ship_lb[k])),
                              std::fabs(FiniteOr(p.ship_hb[k], builtIn.ship_hb[k]))});
    }
    return strongest;
}

namespace {

// Solves mass / |b| = kShortestDampingSeconds for the mass: a strongest damping of 100 gives 0.1.
float LightestMass(float strongestDamping) { return strongestDamping * kShortestDampingSeconds; }

}  // namespace

float UsableMass(float mass, float builtIn, float strongestDamping)
{
    const float usable = std::isfinite(mass) && mass > 0.0f ? mass : builtIn;
    // The floor binds builtIn too: at damping 20000 it is 20, so a built-in 10 is raised.
    return std::max(usable, LightestMass(strongestDamping));
}

bool IsUsableMass(float mass, float strongestDamping)
{
    return std::isfinite(mass) && mass > 0.0f && mass >= LightestMass(strongestDamping);
}

int DeathThreshold(float value, float builtIn)
{
    const float v = FiniteOr(value, builtIn);
    // 2^31 is exact as a float but INT_MAX is not, hence >= here; -2^31 fits an int, hence the
    // strict < below.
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
