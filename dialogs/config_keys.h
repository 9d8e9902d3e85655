// config_keys.h -- the keys the program keeps in the user's configuration store
#pragma once

// The scene directory, without a trailing separator; read at start-up, written by the settings dialog.
inline constexpr const char* kScenePathKey = "Vexa/MainWindow/ScenePath";
// The chosen language: 0 = English, 1 = Spanish; only the settings dialog reads it.
inline constexpr const char* kLanguageKey = "Vexa/MainWindow/Language";
