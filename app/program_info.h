// program_info.h -- the program's name and the maker's address, shown in the title bar and the About box
#pragma once

inline constexpr const char* kProgramName = "Vexa 1.0";
// Under the reserved .invalid domain: the game names no real maker.
inline constexpr const char* kMakerAddress = "https://vexa.invalid";
