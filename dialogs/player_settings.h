// player_settings.h -- what a player sets beyond the game's rules: the sound's loudness, mute, the steering's feel,
// the keys and buttons, the frame cap and the HUD's size
#pragma once

#include "view/frame_pacer.h"
#include "view/key_bindings.h"

#include <functional>

// Whole percentages from min to max.
struct PercentRange {
    int min;
    int max;
};

inline constexpr PercentRange kVolumeRange{0, 100};
inline constexpr PercentRange kSensitivityRange{25, 400};
inline constexpr PercentRange kHudSizeRange{75, 200};

// The defaults are the game as its rules make it: full loudness and the rules' own steering.
struct PlayerSettings {
    int musicVolume = 100;       // percent of the music's own loudness
    int effectsVolume = 100;     // percent of the effects' own loudness
    int mouseSensitivity = 100;  // percent of the steering input of the pointer and the pads
    bool invertPitch = false;    // the pointer and the pads pitch the other way
    bool muted = false;          // every sound silent (M)
    KeyBindings keys;            // which key, mouse button and pad button does what
    int framesPerSecond = kFrameCapOff;  // one of kFrameCapChoices
    int hudSize = 100;                   // percent of the HUD's own text size

    bool operator==(const PlayerSettings& other) const
    {
        return musicVolume == other.musicVolume && effectsVolume == other.effectsVolume &&
               mouseSensitivity == other.mouseSensitivity && invertPitch == other.invertPitch &&
               muted == other.muted && keys == other.keys && framesPerSecond == other.framesPerSecond &&
               hudSize == other.hudSize;
    }
    bool operator!=(const PlayerSettings& other) const { return !(*this == other); }
};

// Puts settings into effect in the running program at once.
using PlayerSettingsApplier = std::function<void(const PlayerSettings&)>;
