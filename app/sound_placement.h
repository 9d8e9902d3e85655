// sound_placement.h -- how loud and on which side the camera ship hears a sound, and which voice plays it
#pragma once

#include "model/geometry.h"

constexpr int kFullVolume = 128;  // the mixer's volume scale
constexpr int kPanSteps = 9;      // from all left (0) to all right (kPanSteps - 1)

struct SoundPlacement {
    int volume = 0;   // 0 .. kFullVolume
    int panStep = 0;  // 0 .. kPanSteps - 1
};

// A sound at `where` (world coordinates) heard from the listener's matrix: full volume within a couple of
// ship lengths, then falling with the distance; panned by how far to the listener's right or left it is.
// Near sounds are panned less, so that the camera ship's own guns do not jump from ear to ear.
SoundPlacement PlaceSound(const Matrix4f& listener, const Vec3f& where);

// Gains of the left and right channel at a pan step: equal power, so a sound moving across keeps its loudness.
void PanGains(int panStep, float& left, float& right);

struct Voice {
    bool busy = false;
    float rank = 0.0f;  // HearingRank of the sound it plays
};

// The voice a new sound of this rank takes: a free one; when all are busy, the one whose sound ranks last,
// if the new sound ranks no later. -1 when the new sound is not to be heard.
int PickVoice(const Voice* voices, int count, float rank);
