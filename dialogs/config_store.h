// config_store.h -- the user's configuration store: its keys, their defaults, quiet reads and writes
#pragma once

#include "dialogs/player_settings.h"

#include <wx/string.h>

// The game's application name, which names its store (~/.vexa). The game takes it at start-up, and so
// does a tool that reads the game's configuration, whatever their executables are called.
inline constexpr const char* kGameAppName = "vexa";

// The scene directory, without a trailing separator; read at start-up, written by the settings dialog.
inline constexpr const char* kScenePathKey = "Vexa/MainWindow/ScenePath";
// The chosen language: 0 = English, 1 = Spanish; only the settings dialog reads it.
inline constexpr const char* kLanguageKey = "Vexa/MainWindow/Language";

// The player's own settings, each under a key of its own beside the two above: whole numbers, the flags 0 or 1.
inline constexpr const char* kMusicVolumeKey = "Vexa/Sound/MusicVolume";
inline constexpr const char* kEffectsVolumeKey = "Vexa/Sound/EffectsVolume";
inline constexpr const char* kMutedKey = "Vexa/Sound/Muted";
inline constexpr const char* kMouseSensitivityKey = "Vexa/Controls/MouseSensitivity";
inline constexpr const char* kInvertPitchKey = "Vexa/Controls/InvertPitch";
inline constexpr const char* kFramesPerSecondKey = "Vexa/Display/FramesPerSecond";  // 0 off, -1 the display's rate
inline constexpr const char* kHudSizeKey = "Vexa/Display/HudSize";                  // percent
// Each action's bindings, by its name in kActionTable: "Vexa/Keys/<name>" and "Vexa/Keys/<name>2" as a menu
// accelerator or a mouse button, "Vexa/Pad/<name>" as SDL's name of a pad button; the empty text for none.
wxString KeyBindingKey(const ActionRow& row, int slot);
wxString PadBindingKey(const ActionRow& row);

// Where the bundled scene is installed: the game's scene when none is stored.
inline constexpr const char* kInstalledScenePath = "/usr/share/Vexa/scene1";

// What the settings dialog shows and writes back.
struct StoredSettings {
    wxString scenePath;
    long language = 0;
};

// Every access below gives no message of its own, whatever state the store's file is in: a spoiled
// or unreadable file reads as absent keys, and one that cannot be written keeps the values for this
// run only. Values are kept literally: a "$" in a path is part of its name.

// The scene directory the main window loads from; the installed scene when none is stored.
wxString ReadGameScenePath();
// The settings dialog's view of the store: "/usr/share/Vexa" and 0 when absent.
StoredSettings ReadStoredSettings();
// Writes both keys and saves the store at once, so that a program that ends abruptly still starts
// from them next time. A save that fails leaves no temporary file behind.
void WriteStoredSettings(const StoredSettings& settings);

// The player's settings; a key that is absent, out of its range or not a whole number reads as its default.
PlayerSettings ReadPlayerSettings();
// Writes the settings that differ from `before` and saves the store at once; nothing when none differ.
void WritePlayerSettings(const PlayerSettings& settings, const PlayerSettings& before);
