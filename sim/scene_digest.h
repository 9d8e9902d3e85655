// scene_digest.h -- the fingerprint of a scene directory that a replay is watched only on
#pragma once

#include <wx/string.h>

#include <cstdint>

// The scene's readers take at most five models of 16 MiB, 64 MiB of pictures and param.txt: a digest that
// reads more than this of a directory's files is reading files no reader takes.
constexpr uint64_t kSceneDigestBytes = 256ull << 20;

// A digest of everything in a scene directory that shapes a fight: param.txt, the models and the pictures
// (every regular file but the sounds and the replays saved there), with their names. Pipes and devices are not
// opened, and the files are read up to kSceneDigestBytes together, in name order; a file read short counts its
// length instead.
uint64_t SceneDigest(const wxString& sceneDir);
