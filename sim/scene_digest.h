// scene_digest.h -- the fingerprint of what a recorded fight depends on, that a replay is watched only with
#pragma once

#include <wx/string.h>

#include <cstdint>

struct GameParameters;

// What a fight depends on beyond a replay's keyframes, in two parts so that a refusal can say which differs:
// the tuning as read from param.txt (its values, not its text: a comment changes nothing), and the contents of
// the five models the game loads. Pictures, sounds and any other file of the scene directory change how a fight
// looks or sounds, not the fight, and are left out.
struct SceneDigest {
    uint64_t tuning = 0;
    uint64_t models = 0;

    bool operator==(const SceneDigest& other) const { return tuning == other.tuning && models == other.models; }
    bool operator!=(const SceneDigest& other) const { return !(*this == other); }
};

uint64_t TuningDigest(const GameParameters& params);
// Each model file by name and contents, read up to the model reader's bound; a missing model, or anything
// but a regular file in its place (a pipe, a device), counts as empty, and a longer file counts its length.
uint64_t ModelsDigest(const wxString& sceneDir);
SceneDigest DigestScene(const wxString& sceneDir, const GameParameters& params);
