// hit_spark.h -- an impact flash on a ship, kept in the ship's model coordinates so it moves with the ship
#pragma once

#include "model/geometry.h"

class HitSpark {
public:
    // Starts inactive: the hit test activates it after choosing it.
    void Start(const Vec3f& p)
    {
        pos = p;
        age = 0.0f;
        active = 0;
    }
    void SetActive(int on) { active = on; }
    int IsActive() const { return active; }
    Vec3f& GetPosition() { return pos; }
    float& GetAge() { return age; }  // advanced by the round's frame effects (sim/frame_effects.cpp)

    Vec3f pos;
    float age = 0.0f;
    int active = 0;
};
