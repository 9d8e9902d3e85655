// sound_events.h -- the sounds a tick of the fight makes: which ship, where and what, kept in fixed slots
#pragma once

#include "model/geometry.h"

#include <array>

enum class SoundEffect { Laser, Hit, Explode };
constexpr int kSoundEffectCount = 3;

struct SoundEvent {
    int ship = 0;  // the shooter, the ship hit or the ship exploding
    SoundEffect effect = SoundEffect::Laser;
    Vec3f where;   // world coordinates
};

// Who hears the fight: the camera ship, at its position.
struct SoundListener {
    int ship = 0;
    Vec3f at;
};

// Which sound is heard first when not all can be: smaller ranks first. The listener's own shots come
// before everything, then the nearest sounds.
float HearingRank(const SoundEvent& event, const SoundListener& listener);

// The sounds recorded since the last Clear, without allocating. When every slot is taken, a new sound
// replaces the one ranked last if it ranks before it, so the sounds that can be heard are kept.
class SoundEventLog {
public:
    static constexpr int kCapacity = 64;

    void Record(int ship, SoundEffect effect, const Vec3f& where);
    // Empties the log; the next sounds are ranked for this listener.
    void Clear(const SoundListener& listener);

    const SoundListener& Listener() const { return m_listener; }
    const SoundEvent* begin() const { return m_events.data(); }
    const SoundEvent* end() const { return m_events.data() + m_count; }
    int Count() const { return m_count; }

private:
    std::array<SoundEvent, kCapacity> m_events{};
    int m_count = 0;
    SoundListener m_listener;
};
