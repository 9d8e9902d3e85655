// param_file_fuzzer.cpp -- param.txt of any bytes, read the way the main window reads it
#include "app/game_parameters.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_file.h"

#include <cmath>
#include <cstring>

namespace {

bool AllFinite(const GameParameters& p)
{
    struct Values {
        const float* first;
        size_t count;
    };
    const Values fields[] = {{&p.laser_velocity, 1}, {&p.laser_life, 1}, {&p.laser_b, 1}, {p.gun_times, 3},
                             {&p.ship_mass, 1}, {p.ship_limit_u, 4}, {p.ship_lb, 4}, {p.ship_hb, 4},
                             {&p.ship_death, 1}, {p.AI_pilot_tolprecision, 2}, {p.AI_pilot_anticipation, 2},
                             {p.AI_pilot_reaction, 2}};
    for (const Values& field : fields) {
        for (size_t k = 0; k < field.count; ++k) {
            if (!std::isfinite(field.first[k])) {
                return false;
            }
        }
    }
    return true;
}

// The record is 32-bit values only, so equal bytes mean equal fields.
bool Unchanged(const GameParameters& a, const GameParameters& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxSetAssertHandler(AbortOnToolkitAssert);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile file("param.txt");
    file.Write(data, size);

    // Values no file can produce, so that a field the reader wrongly touches shows.
    GameParameters before;
    before.ship_lb[3] = -7.25f;
    before.ship_hb[3] = 1234.5f;
    GameParameters params = before;
    // Line 0 is the whole file; lines past the fifteenth are never read.
    const ParamFileStatus status = ReadGameParameters(file.Path(), params, [](int lineNumber, const wxString& problem) {
        FUZZ_CHECK(lineNumber >= 0 && lineNumber <= 15 && !problem.empty());
    });

    FUZZ_CHECK(AllFinite(params));
    switch (status) {
        case ParamFileStatus::NotOpened: {
            GameParameters expected = before;
            StoreMissingFileDefaults(expected);
            FUZZ_CHECK(Unchanged(params, expected));
            break;
        }
        case ParamFileStatus::NoVersion:
        case ParamFileStatus::OtherVersion:
            FUZZ_CHECK(Unchanged(params, before));
            break;
        case ParamFileStatus::Loaded:
            break;
    }
    return 0;
}
