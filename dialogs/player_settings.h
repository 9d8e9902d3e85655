// player_settings.h -- what a player sets beyond the game's rules: the sound's loudness, mute, the steering's feel
#pragma once

#include <functional>

// Whole percentages from min to max.
struct PercentRange {
    int min;
    int max;
};

inline constexpr PercentRange kVolumeRange{0, 100};
inline constexpr PercentRange kSensitivityRange{25, 400};

// The defaults are the game as its rules make it: full loudness and the rules' own steering.
struct PlayerSettings {
    int musicVolume = 100;       // percent of the music's own loudness
    int effectsVolume = 100;     // percent of the effects' own loudness
    int mouseSensitivity = 100;  // percent of the steering input of the pointer and the pads
    bool invertPitch = false;    // the pointer and the pads pitch the other way
    bool muted = false;          // every sound silent (M)

    bool operator==(const PlayerSettings& other) const
    {
        return musicVolume == other.musicVolume && effectsVolume == other.effectsVolume &&
               mouseSensitivity == other.mouseSensitivity && invertPitch == other.invertPitch &&
               muted == other.muted;
    }
    bool operator!=(const PlayerSettings& other) const { return !(*this == other); }
};

// Puts settings into effect in the running program at once.
using PlayerSettingsApplier = std::function<void(const PlayerSettings&)>;
