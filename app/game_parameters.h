// game_parameters.h -- the tuning values of param.txt and the rules that read them
#pragma once

#include <cstdint>
#include <functional>

class wxArrayString;
class wxString;

struct GameParameters {
    float laser_velocity = 500.0f;
    float laser_life = 3.0f;
    float laser_b = 0.0f;
    int32_t laser_mode = 0;
    float gun_times[3] = {0.2f, 0.4f, 0.8f};
    float ship_mass = 10.0f;
    float ship_limit_u[4] = {760.0f, 760.0f, 760.0f, 100.0f};
    float ship_lb[4] = {-2.0f, -2.0f, -2.0f, -2.0f};
    float ship_hb[4] = {-100.0f, -100.0f, -100.0f, -100.0f};
    float ship_death = 8.0f;
    int32_t AI_pilot_tolprecision_mode = 0;  // the integer ending each AI line
    int32_t AI_pilot_anticipation_mode = 0;
    int32_t AI_pilot_reaction_mode = 0;
    float AI_pilot_tolprecision[2] = {0.0f, 1.0f};
    float AI_pilot_anticipation[2] = {0.0f, 1.0f};
    float AI_pilot_reaction[2] = {0.0f, 1.0f};
};

enum class ParamFileStatus {
    Loaded,        // lines 3 to 15 were matched (each as far as it goes)
    NotOpened,     // no readable file: the missing-file values were stored
    NoVersion,     // line 1 gave no version number: nothing changed
    OtherVersion,  // a version other than 1: nothing changed
};

// Files larger than this are not parameter files; they count as not openable.
constexpr long long kMaxParamFileBytes = 1024 * 1024;

// Tells the scene's author what a line did not give, and why: which field stopped the matching and
// which fields keep their values. Line 0 stands for the whole file.
using ParamFileReport = std::function<void(int lineNumber, const wxString& problem)>;

// Reads the file at path into params. Fields that the file does not assign keep their values.
ParamFileStatus ReadGameParameters(const wxString& path, GameParameters& params, const ParamFileReport& report = {});

// Matches the lines of a file already read (line 1 first) against the fifteen line patterns.
ParamFileStatus ParseGameParameterLines(const wxArrayString& lines, GameParameters& params,
                                        const ParamFileReport& report = {});

// The line of the file that holds key ("ship_mass" is on line 8); 0 for a key the file does not have.
int ParamFileLineOf(const wxString& key);

// The values stored when there is no file; ship_lb[3] and ship_hb[3] keep what they hold.
void StoreMissingFileDefaults(GameParameters& params);
