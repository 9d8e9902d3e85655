// tuning_rules.h -- what a ship makes of param.txt values that it cannot fly with as written
#pragma once

struct GameParameters;

// The shortest damping time, mass / |b|, that a ship flies with. The tick's sub-steps follow the damping time
// (sim/battle_tick.h), so this bounds how many a tick runs: a 10 s stall at most 60,000.
constexpr float kShortestDampingSeconds = 0.001f;

// The largest |b| among the released and held damping values that the ships fly with.
float StrongestDamping(const GameParameters& p);

// A mass of zero or below would divide by zero or make the damping push instead of brake: builtIn instead. A
// mass whose strongest damping acts faster than kShortestDampingSeconds would need more sub-steps than a
// tick can run: the lightest mass that damping allows instead.
float UsableMass(float mass, float builtIn, float strongestDamping);
// Whether a ship flies with this mass as it is: what UsableMass gives back unchanged.
bool IsUsableMass(float mass, float strongestDamping);

// ship_death as the ship keeps it: cut toward zero like the file's integer reading; beyond the
// range of an int the nearest end.
int DeathThreshold(float value, float builtIn);

// Which value of an AI key a placed ship flies with, by the integer that ends the key's line:
// 0 or below the first, 1 the second, 2 or more the one drawn at placement.
enum class AIValueChoice { First, Second, DrawnAtPlacement };
AIValueChoice ChooseAIValue(int mode);
