// object_ids.h -- the object ids of a .kzm file that mean something to the game
#pragma once

constexpr int kBodyId = 1;
constexpr int kTransparentBodyId = 2;
constexpr int kFirstPartId = 500;
constexpr int kLastPartId = 599;  // ids of this range mark collision parts
constexpr int kSphereId = 600;    // a line record of this id is the bounding sphere
constexpr int kGunMountId = 700;  // each line record of this id is a gun mount
