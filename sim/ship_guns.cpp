// ship_guns.cpp -- gun modes and firing: which guns are armed, when they fire and which laser they take
#include "sim/ship.h"

namespace {

bool IsReady(const GunMount& gun, float shotTimer) { return gun.spare != 0.0f && shotTimer > gun.spare; }

}  // namespace

void Ship::SetGunMode(int mode)
{
    gunMode = mode;
    ++gunModeChoices;
    for (GunMount& gun : guns) {
        gun.spare = 0.0f;
    }
    if (mode == kGunsInTurn || mode == kGunModeCount + 1) {
        gunMode = kGunsInTurn;  // the mode past the last is the first again
        if (gunCount != 0) {
            guns[0].spare = modeDelay[kGunsInTurn];
        }
    } else if (mode == kGunsAlternating) {
        if (gunCount >= 2) {
            guns[0].spare = guns[1].spare = modeDelay[kGunsAlternating];
        }
    } else if (mode == kGunsSalvo) {
        for (int i = 0; i < gunCount; ++i) {
            guns[i].spare = modeDelay[kGunsSalvo];
        }
    }
    // Any other mode leaves every gun idle.
}

bool Ship::TakeLaser(const GunMount& gun)
{
    for (Laser& laser : lasers) {
        if (!laser.IsInFlight()) {
            laser.Launch(maty, gun);
            NoteSound(SoundEffect::Laser, laser.GetPosition());
            return true;
        }
    }
    return false;  // all in flight: the shot is lost
}

void Ship::Fire()
{
    switch (gunMode) {
    case kGunsInTurn:
        FireInTurn();
        break;
    case kGunsAlternating:
        FireAlternating();
        break;
    case kGunsSalvo:
        FireSalvo();
        break;
    default:
        break;
    }
}

// One gun at a time; a ready gun passes the turn on even when no laser was free.
void Ship::FireInTurn()
{
    for (int i = 0; i < gunCount; ++i) {
        if (!IsReady(guns[i], shotTimer)) {
            continue;
        }
        TakeLaser(guns[i]);
        guns[i].spare = 0.0f;
        shotTimer = 0.0f;
        guns[(i + 1) % gunCount].spare = modeDelay[kGunsInTurn];
    }
}

// Each shot arms the following gun and skips it in this call; the timer restarts only after a launch.
void Ship::FireAlternating()
{
    bool launched = false;
    int i = 0;
    while (i < gunCount) {
        if (IsReady(guns[i], shotTimer)) {
            launched = TakeLaser(guns[i]) || launched;
            guns[i].spare = 0.0f;
            guns[(i + 1) % gunCount].spare = modeDelay[kGunsAlternating];
            i += 2;
        } else {
            i += 1;
        }
    }
    if (launched) {
        shotTimer = 0.0f;
    }
}

void Ship::FireSalvo()
{
    bool launched = false;
    for (int i = 0; i < gunCount; ++i) {
        if (IsReady(guns[i], shotTimer)) {
            launched = TakeLaser(guns[i]) || launched;
        }
    }
    if (launched) {
        shotTimer = 0.0f;
    }
}
