// param_check.cpp -- param.txt through the game's own reader: every line it reports is an error, and so
// is every value that the ships replace by another
#include "app/game_parameters.h"
#include "model/scene_files.h"
#include "model/scene_problem.h"
#include "sim/tuning_rules.h"
#include "tools/check/scene_check.h"

#include <cmath>

namespace {

// Reads the parameter file and reports both what the reader objects to and what it accepts but the
// ships would not use as written. CheckParameters fills one GameParameters through the reader,
// then CheckReplacedValues passes the stored values through the simulation's tuning rules and
// compares what comes back. A difference becomes a finding at the line of the key concerned.
struct AIKey {
    const char* key;
    int32_t GameParameters::*mode;
};

// Each key is paired with the member holding its mode, the value the message calls [2], so that
// one loop can test them all.
constexpr AIKey kAIKeys[] = {
    {"AI_pilot_tolprecision", &GameParameters::AI_pilot_tolprecision_mode},
    {"AI_pilot_anticipation", &GameParameters::AI_pilot_anticipation_mode},
    {"AI_pilot_reaction", &GameParameters::AI_pilot_reaction_mode},
};

// Values the reader stored but the ships fly with another, by the ships' own rules.
void CheckReplacedValues(const GameParameters& p, const wxString& path, Findings& findings)
{
    // A default-constructed set holds the built-in values, which the rules below take as their
    // fallback.
    const GameParameters builtIn;
    auto lineOf = [&](const wxString& key) { return ProblemPlace(path, ParamFileLineOf(key)); };
    const float mass = UsableMass(p.ship_mass, builtIn.ship_mass, StrongestDamping(p));
    // An exact comparison is right here: a usable mass comes back unchanged, so a difference means
    // it was replaced.
    if (mass != p.ship_mass) {
        const wxString why = p.ship_mass > 0.0f ? "is too light for its damping to be followed"
                                                : "is not above 0";
        findings.Error(lineOf("ship_mass"),
                       wxString::Format("ship_mass %g %s: the ships fly with %g", p.ship_mass, why, mass));
    }
    const int threshold = DeathThreshold(p.ship_death, builtIn.ship_death);
    // Losing the fraction is expected and not reported: 2.7 taken as 2 passes. A value such as
    // 1e10 fits no 32-bit int, so its threshold differs from the truncated value and is reported.
    if (double(threshold) != std::trunc(double(p.ship_death))) {
        findings.Error(lineOf("ship_death"), wxString::Format("ship_death %g is beyond the range of a whole number: "
                                                              "the ships take %d",
                                                              p.ship_death, threshold));
    }
    for (const AIKey& ai : kAIKeys) {
        const int mode = p.*ai.mode;
        // Both conditions count: 0 picks the first value too, but legitimately.
        if (mode < 0 && ChooseAIValue(mode) == AIValueChoice::First) {
            findings.Error(lineOf(ai.key), wxString::Format("%s[2] %d is below 0: the ships pick the first value, "
                                                            "as with 0",
                                                            ai.key, mode));
        }
    }
}

}  // namespace

void CheckParameters(const wxString& sceneDir, Findings& findings)
{
    const wxString path = sceneDir + "/" + kParamFileName;
    GameParameters params;
    // Must run before CheckReplacedValues, which judges the values this call stores in params.
    ReadGameParameters(path, params, [&](int lineNumber, const wxString& problem) {
        findings.Error(ProblemPlace(path, lineNumber), problem);
    });
    CheckReplacedValues(params, path, findings);
}
