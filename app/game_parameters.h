// game_parameters.h -- the rules that read param.txt into the tuning record
#pragma once

#include "sim/tuning_record.h"

#include <functional>

class wxArrayString;
class wxString;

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
