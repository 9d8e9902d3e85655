// scene_assets.h -- one writer per asset of the scene directory; each returns false when a file cannot be written
#pragma once

#include <string>

bool WriteShip(const std::string& directory);         // ship1.kzm and its hull picture
bool WriteLaser(const std::string& directory);        // laser.kzm
bool WriteExplosions(const std::string& directory);   // explode.kzm, shipexplode.kzm and their atlases
bool WriteBackground(const std::string& directory);   // background.kzm and its six sky pictures
bool WriteCockpit(const std::string& directory);      // cabine.jpg and cabine_alpha.jpg
bool WriteRadar(const std::string& directory);        // radar.jpg and radar_alpha.jpg
bool WriteMusic(const std::string& directory);        // music_game.wav
bool WriteSoundEffects(const std::string& directory); // sfx_laser.wav, sfx_hit.wav and sfx_explode.wav
bool WriteParameters(const std::string& directory);   // param.txt

// Picture painters, each writing one JPEG.
bool PaintHullPicture(const std::string& path);
// 4x4 atlases of 16 animation cells, left to right and top to bottom, on black.
bool PaintSparkAtlas(const std::string& path);
bool PaintFireballAtlas(const std::string& path);
// The six faces of the sky cube, named as in sky_faces.h, into the directory.
bool PaintSkyPictures(const std::string& directory);
