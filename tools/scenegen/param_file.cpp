// param_file.cpp -- param.txt with the bundled tuning values, in the layout the game reads by line
#include "scene_assets.h"

#include "app/game_parameters.h"
#include "bundled_tuning.h"
#include "kzm_writer.h"

#include <fstream>
#include <string>

namespace {

// Writes the tuning values as key=value lines in a fixed order, which must stay as it is because
// the reader goes by line. Float puts ".0" after a number whose text has no point, so "3" becomes
// "3.0", and List and AiLine build their comma-separated values from it. Modes are integers and
// are written without a point.
std::string Float(float v)
{
    std::string text = FormatNumber(v);
    return text.find('.') == std::string::npos ? text + ".0" : text;
}

// The array must hold at least count values; a count of zero gives an empty text.
std::string List(const float* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + Float(values[i]);
    return text;
}

std::string AiLine(const char* key, const float* pair, int mode)
{
    return std::string(key) + "=" + Float(pair[0]) + "," + Float(pair[1]) + "," + std::to_string(mode);
}

}  // namespace

bool WriteParameters(const std::string& directory)
{
    const GameParameters p = BundledTuning();
    // Binary mode keeps each "\n" a single byte, also on Windows.
    std::ofstream file(directory + "/param.txt", std::ios::binary);
    file << "paramversion=1.0\n"
         << "# Vexa tuning: lasers, guns, flight model (pitch, yaw, roll, thrust) and AI pilots\n"
         << "laser_velocity=" << Float(p.laser_velocity) << "\n"
         << "laser_life=" << Float(p.laser_life) << "\n"
         << "laser_b=" << Float(p.laser_b) << "\n"
         << "laser_mode=" << p.laser_mode << "\n"
         << "gun_times=" << List(p.gun_times, 3) << "\n"
         << "ship_mass=" << Float(p.ship_mass) << "\n"
         << "ship_limit_u=" << List(p.ship_limit_u, 4) << "\n"
         << "ship_lb=" << List(p.ship_lb, 4) << "\n"
         << "ship_hb=" << List(p.ship_hb, 4) << "\n"
         << "ship_death=" << Float(p.ship_death) << "\n"
         << AiLine("AI_pilot_tolprecision", p.AI_pilot_tolprecision, p.AI_pilot_tolprecision_mode) << "\n"
         << AiLine("AI_pilot_anticipation", p.AI_pilot_anticipation, p.AI_pilot_anticipation_mode) << "\n"
         << AiLine("AI_pilot_reaction", p.AI_pilot_reaction, p.AI_pilot_reaction_mode) << "\n";
    // A stream stays in its failed state, so this one test also catches a failed open.
    return static_cast<bool>(file);
}
