// scene_files.h -- the files of a scene directory, by the names the game reads them under
#pragma once

inline constexpr const char* kParamFileName = "param.txt";
inline constexpr const char* kMusicFileName = "music_game.wav";

// The overlay pictures, loaded into texture-table entries 1 and 2 before any model.
inline constexpr const char* kRadarPictureName = "radar.jpg";
inline constexpr const char* kCockpitPictureName = "cabine.jpg";

// The five models, in the order the game loads them; their pictures take the texture table's
// entries in this order.
enum SceneModel { kShipModelFile, kBackgroundModelFile, kLaserModelFile, kHitExplosionModelFile,
                  kShipExplosionModelFile, kSceneModelCount };
inline constexpr const char* kSceneModelFiles[kSceneModelCount] = {"ship1.kzm", "background.kzm", "laser.kzm",
                                                                   "explode.kzm", "shipexplode.kzm"};

// The optional sound effects, in the order of SoundEffect (laser, hit, explode); a missing one stays silent.
inline constexpr const char* kSoundEffectFiles[] = {"sfx_laser.wav", "sfx_hit.wav", "sfx_explode.wav"};
