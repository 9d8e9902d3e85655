// fleet_size.h -- the ships made once from the scene's ship model: the most a round can have in play
#pragma once

constexpr int kFleetSize = 64;
