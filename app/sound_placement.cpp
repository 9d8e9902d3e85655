// sound_placement.cpp -- distance law, pan law and the choice of a voice
#include "app/sound_placement.h"

#include "sim/vec_math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullVolumeDistance = 30.0f;  // about two ship lengths
constexpr float kQuarterTurn = 1.57079632679f;

}  // namespace

SoundPlacement PlaceSound(const Matrix4f& listener, const Vec3f& where)
{
    const Vec3f offset = Sub(where, Position(listener));
    const float distance = std::sqrt(Length2(offset));
    // A NaN or infinite distance would give lround no defined result, so such a sound gets volume
    // 0 here.
    if (!std::isfinite(distance)) {
        return {};
    }
    const float gain = kFullVolumeDistance / std::max(distance, kFullVolumeDistance);
    // The 30 added under the root keeps the divisor above zero at distance 0 and draws near sounds
    // towards the middle: with a unit axis, 30 units straight to the right give 0.71 and step 7,
    // 60 units give 0.89 and step 8.
    const float side = Dot(AxisX(listener), offset) /
                       std::sqrt(distance * distance + kFullVolumeDistance * kFullVolumeDistance);
    SoundPlacement placement;
    placement.volume = static_cast<int>(std::lround(gain * kFullVolume));
    placement.panStep = static_cast<int>(std::lround((std::clamp(side, -1.0f, 1.0f) + 1.0f) * 0.5f * (kPanSteps - 1)));
    return placement;
}

void PanGains(int panStep, float& left, float& right)
{
    const float angle = kQuarterTurn * static_cast<float>(panStep) / (kPanSteps - 1);
    left = std::cos(angle);
    right = std::sin(angle);
}

int PickVoice(const Voice* voices, int count, float rank)
{
    int last = -1;
    for (int v = 0; v < count; ++v) {
        if (!voices[v].busy) {
            return v;
        }
        // Among equal ranks the strict comparison keeps the lowest index.
        if (last < 0 || voices[v].rank > voices[last].rank) {
            last = v;
        }
    }
    // An equal rank still takes the voice over. With a count of 0 nothing was found and the result
    // is -1.
    return last >= 0 && rank <= voices[last].rank ? last : -1;
}
