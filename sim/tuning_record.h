// tuning_record.h -- the tuning values of param.txt, one field per key, as the ships and lasers read them
#pragma once

#include <cstdint>

struct GameParameters {
    float laser_velocity = 500.0f;
    float laser_life = 3.0f;
    float laser_b = 0.0f;
    int32_t laser_mode = 0;
    float gun_times[3] = {0.2f, 0.4f, 0.8f};
    float ship_mass = 10.0f;
    float ship_limit_u[4] = {760.0f, 760.0f, 760.0f, 100.0f};
    float ship_lb[4] = {-2.0f, -2.0f, -2.0f, -2.0f};
    float ship_hb[4] = {-100.0f, -100.0f, -100.0f, -100.0f};
    float ship_death = 8.0f;
    int32_t AI_pilot_tolprecision_mode = 0;  // the integer ending each AI line
    int32_t AI_pilot_anticipation_mode = 0;
    int32_t AI_pilot_reaction_mode = 0;
    float AI_pilot_tolprecision[2] = {0.0f, 1.0f};
    float AI_pilot_anticipation[2] = {0.0f, 1.0f};
    float AI_pilot_reaction[2] = {0.0f, 1.0f};
};

// Every value of the record, in the order of param.txt's lines: f(float&) or f(int32_t&) for each.
template <class Record, class F>
void ForEachTuningValue(Record& p, F&& f)
{
    const auto each = [&f](auto& values) {
        for (auto& v : values) {
            f(v);
        }
    };
    f(p.laser_velocity);
    f(p.laser_life);
    f(p.laser_b);
    f(p.laser_mode);
    each(p.gun_times);
    f(p.ship_mass);
    each(p.ship_limit_u);
    each(p.ship_lb);
    each(p.ship_hb);
    f(p.ship_death);
    f(p.AI_pilot_tolprecision_mode);
    f(p.AI_pilot_anticipation_mode);
    f(p.AI_pilot_reaction_mode);
    each(p.AI_pilot_tolprecision);
    each(p.AI_pilot_anticipation);
    each(p.AI_pilot_reaction);
}
