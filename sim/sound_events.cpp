// sound_events.cpp -- ranking the fight's sounds for the camera ship, and the log that keeps the best of them
#include "sim/sound_events.h"

#include "sim/vec_math.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kOwnShotRank = -1.0f;  // below every squared distance

}  // namespace

float HearingRank(const SoundEvent& event, const SoundListener& listener)
{
    if (event.ship == listener.ship && event.effect == SoundEffect::Laser) {
        return kOwnShotRank;
    }
    // A place that is not a number ranks last, so that the ranks stay ordered.
    const float distance2 = Length2(Sub(event.where, listener.at));
    return std::isnan(distance2) ? std::numeric_limits<float>::infinity() : distance2;
}

void SoundEventLog::Record(int ship, SoundEffect effect, const Vec3f& where)
{
    const SoundEvent event{ship, effect, where};
    if (m_count < kCapacity) {
        m_events[m_count++] = event;
        return;
    }
    // Full: rare, so a scan for the one ranked last is cheap enough.
    int last = 0;
    for (int k = 1; k < m_count; ++k) {
        if (HearingRank(m_events[k], m_listener) > HearingRank(m_events[last], m_listener)) {
            last = k;
        }
    }
    if (HearingRank(event, m_listener) < HearingRank(m_events[last], m_listener)) {
        m_events[last] = event;
    }
}

void SoundEventLog::Clear(const SoundListener& listener)
{
    m_count = 0;
    m_listener = listener;
}
