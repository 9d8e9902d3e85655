// tuning_rules.h -- what a ship makes of param.txt values that it cannot fly with as written
#pragma once

// A mass of zero or below would divide by zero or make the damping push instead of brake: builtIn instead.
float UsableMass(float mass, float builtIn);

// ship_death as the ship keeps it: cut toward zero like the file's integer reading; beyond the
// range of an int the nearest end.
int DeathThreshold(float value, float builtIn);

// Which value of an AI key a placed ship flies with, by the integer that ends the key's line:
// 0 or below the first, 1 the second, 2 or more the one drawn at placement.
enum class AIValueChoice { First, Second, DrawnAtPlacement };
AIValueChoice ChooseAIValue(int mode);
