// arena_options.cpp -- the command line of vexa-arena
#include "tools/arena/arena_options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

// Turns the command line into ArenaOptions and supplies the help text that describes it.
// ParseArenaOptions walks the arguments from left to right; an option with a value also takes the
// next argument, and ReadInt or ReadRates checks the numbers. The first bad argument ends the walk
// with a message. A repeated option overrides the earlier one, and --rate and --rates set the same
// list.
std::string ArenaUsage()
{
    // Two limits come from constants, but the rate limit 1000000 and the defaults 5, 10000 and 1
    // are typed into the text: change them together with ReadRates, ParseArenaOptions and the
    // ArenaOptions initialisers.
    const std::string fleet = std::to_string(kFleetSize);
    return "Usage: vexa-arena [options]\n"
           "Runs a round flown only by the computer, with no window, through the game's own simulation.\n"
           "  --scene DIR       scene directory (default: the installed scene, else the build's)\n"
           "  --param FILE      tuning file to use instead of the scene's param.txt\n"
           "  --ships N         ships taking part, 1 to " + fleet + " (default " + fleet + ")\n"
           "  --minutes M       length of the round in minutes, 1 to " + std::to_string(kLongestRoundMinutes) +
               " (default 5)\n"
           "  --rate R          ticks a second, 1 to 1000000 (default 10000)\n"
           "  --rates R1,R2,... one round per rate, then a table of them\n"
           "  --seed S          seed of the pseudo-random generator (default 1)\n"
           "  --record FILE     keep the round as a replay in FILE (one rate only)\n"
           "  --scripted-player ship 0 is flown by a fixed script of the player's controls, not by the computer\n"
           "  --replay FILE     play the replay in FILE instead: print its final scores and whether every\n"
           "                    checkpoint matched (exit status 1 when one did not or it holds none, 2 when it\n"
           "                    cannot be read)\n"
           "  --help            this text\n";
}

namespace {

// Writes value only on success. strtol skips leading blanks and takes a sign, so " 7" and "+7"
// read as 7, while "7x" is refused because end stops at the x.
bool ReadInt(const std::string& text, long low, long high, long& value)
{
    // Without this an empty text would read as 0, which the seed's range allows.
    if (text.empty()) {
        return false;
    }
    // strtol reports overflow through errno but does not clear it, so an old error would refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long read = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || read < low || read > high) {
        return false;
    }
    value = read;
    return true;
}

bool ReadRates(const std::string& text, std::vector<int>& rates)
{
    rates.clear();
    size_t start = 0;
    // The equality matters: after "100," start equals the size, and the empty item there makes
    // ReadInt refuse the list. An empty text is refused the same way.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long rate = 0;
        if (!ReadInt(item, 1, 1000000, rate)) {
            return false;
        }
        rates.push_back(static_cast<int>(rate));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return !rates.empty();
}

}  // namespace

bool ParseArenaOptions(const std::vector<std::string>& args, ArenaOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help") {
            options.help = true;
            continue;
        }
        if (name == "--scripted-player") {
            options.scriptedPlayer = true;
            continue;
        }
        // A new option with a value needs adding here and to the chain below, whose last branch
        // takes whatever is left as --seed.
        if (name != "--scene" && name != "--param" && name != "--ships" && name != "--minutes" &&
            name != "--rate" && name != "--rates" && name != "--seed" && name != "--record" && name != "--replay") {
            error = "unknown option " + name;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        long number = 0;
        bool good = true;
        // Fields are written before good is tested, so after a false return options may hold a bad
        // value.
        if (name == "--scene") {
            options.scene = value;
            good = !value.empty();
        } else if (name == "--param") {
            options.paramFile = value;
            good = !value.empty();
        } else if (name == "--ships") {
            good = ReadInt(value, 1, kFleetSize, number);
            options.ships = static_cast<int>(number);
        } else if (name == "--minutes") {
            good = ReadInt(value, 1, kLongestRoundMinutes, number);
            options.minutes = static_cast<int>(number);
        } else if (name == "--rate") {
            good = ReadInt(value, 1, 1000000, number);
            options.rates = {static_cast<int>(number)};
        } else if (name == "--rates") {
            good = ReadRates(value, options.rates);
        } else if (name == "--record") {
            options.recordFile = value;
            good = !value.empty();
        } else if (name == "--replay") {
            options.replayFile = value;
            good = !value.empty();
        } else {
            good = ReadInt(value, 0, UINT_MAX, number);
            options.seed = static_cast<unsigned>(number);
        }
        if (!good) {
            error = "bad value for " + name + ": '" + value + "'";
            return false;
        }
    }
    // Checked after the loop, since --record may come before or after --rates.
    if (!options.recordFile.empty() && options.rates.size() > 1) {
        error = "--record keeps one round: give one rate";
        return false;
    }
    return true;
}
