// ship.h -- one combatant craft: flight model, guns and lasers, hits and death, and its AI pilot's data
#pragma once

#include "model/geometry.h"
#include "model/model.h"
#include "model/object_array.h"
#include "sim/hit_spark.h"
#include "sim/laser.h"
#include "sim/sound_events.h"
#include "sim/vec_math.h"

#include <cstdint>

struct GameParameters;

constexpr int kLasersPerShip = 20;
constexpr int kSparksPerShip = 20;

// The four control axes: indices of a ship's inputs u, damping b, rates dq and coordinates q.
constexpr int kPitch = 0;
constexpr int kYaw = 1;
constexpr int kRoll = 2;
constexpr int kThrust = 3;
constexpr int kControlAxes = 4;

// The gun modes, as gunMode holds them: which guns fire, and how often.
constexpr int kGunsInTurn = 1;
constexpr int kGunsAlternating = 2;
constexpr int kGunsSalvo = 3;
constexpr int kGunModeCount = 3;

// The AI pilot's commands, as cmdAI holds them.
constexpr int kAiNoTarget = 0;
constexpr int kAiEvade = 2;
constexpr int kAiAttack = 3;
constexpr int kAiBreakOffLongChase = 4;
constexpr int kAiBreakOffTooClose = 5;

// What StepAI returns.
constexpr int kAiStepNeedsTarget = 0;
constexpr int kAiStepFlown = 1;
constexpr int kAiStepNotAlive = 2;

// Working data of the AI pilot (sim/ship_ai.cpp).
struct AIData {
    float ev_rand = 1.0f;     // fraction scaling the fire-permission period and the break-off
    float chase_time = 0.0f;  // seconds attacking the current target since the attack began or the last hit
    int fire_ok = 0;          // permission to fire in the wide cone
    float ev_time = 0.0f;     // timer of the current event
    float lead_time = 0.0f;   // seconds since the target's position was last sampled
    int ev_pidx = 0;          // destination index into directionTable
    int ev_int = 0;           // evasion legs started
    Vec3f target_last;        // target position at the last sample
    float target_dist = 0.0f; // distance to the aim point at the previous step
    Vec3f lead;               // offset from the target to the aim point
};

// Damage and death.
struct DamageData {
    int Damage = 0;
    int hitCount = 0;         // hits in the current hit window
    float hitWindow = 0.0f;   // summed tick times of those hits
    int deathThreshold = 8;   // dies when Damage exceeds it
    int alive = 0;
    float deathTimer = 0.0f;  // seconds of the death spin
    float explosionAge = 0.0f;
    int exploding = 0;        // hull gone, explosion playing
    int hullVisible = 0;
};

// A plain record with member operations. Axis indices are kPitch, kYaw, kRoll and kThrust (distance in q);
// the ship flies towards its local -Z with +Y up. maty is column-major as OpenGL loads it.
class Ship {
public:
    explicit Ship(int id);
    Ship(const Ship&) = delete;  // posRef points into the ship itself
    Ship& operator=(const Ship&) = delete;

    // Placement and set-up (sim/ship.cpp)
    void Place(float x, float y, float z, const Vec3f& aiPick, float q0, float q1, float q2, float q3);
    void PlaceAt(float x, float y, float z);
    void ApplyParameters(const GameParameters& p);
    void SetBoundingSphere(float radius, float cx, float cy, float cz);
    void SetGuns(const GunMount* mounts, int count);

    // Controls and flight (sim/ship_flight.cpp)
    void SetInput(int axis, float value) { u[axis] = value; }
    float GetThrustInput() const { return u[kThrust]; }
    void SelectDamping(int axis, int released);
    // mass / |b| for the strongest damping the ship flies with: how fast that damping acts, in seconds.
    float DampingTime() const;
    // The largest |lb| or |hb|: the damping its tuning can select, which its mass must be able to fly with.
    float StrongestDamping() const;
    float GetCoordinate(int axis) const { return q[axis]; }
    void SetCoordinate(int axis, float v) { q[axis] = v; }
    void RestartSteerTimeout();
    void UpdateSteerTimeout(float dt);
    void SetTrigger(int on) { trigger = on; }
    void Update(float dt);
    float GetMotionDelta(int axis) const { return q[axis] - q_drawn[axis]; }
    void CommitMotion();
    Matrix4f& GetMatrix() { return maty; }
    const Matrix4f& GetMatrix() const { return maty; }
    void UpdateDying(float dt);
    void UpdateRadarVec(const Matrix4f& eyeMatrix);
    float* GetRadarVec() { return RadarVec; }

    // Whether its matrix, coordinates, rates and inputs are all finite numbers.
    bool IsStateFinite() const;

    int IsAlive() const { return DMd.alive; }
    int IsHullVisible() const { return DMd.hullVisible; }
    int IsExploding() const { return DMd.exploding; }
    float& GetExplosionAge() { return DMd.explosionAge; }
    int GetKills() const { return kills; }
    void SetKills(int value) { kills = value; }
    int GetDeaths() const { return deaths; }
    void SetDeaths(int value) { deaths = value; }
    int GetID() const { return ID; }
    void SetID(int id) { ID = id; }
    Laser* GetLaser(int i) { return &lasers[i]; }
    ObjectArray<HitSpark>& GetSparks() { return sparks; }

    // Guns (sim/ship_guns.cpp)
    int GetGunMode() const { return gunMode; }
    void SetGunMode(int mode);
    void Fire();

    // Hits (sim/ship_hits.cpp). segment is a copy of the laser's segment; the test clips it.
    int CheckHit(float dt, ModelLine& segment, ModelObject* const* parts, unsigned partCount);
    // The damage taken as a fraction of what destroys the ship: 0 undamaged, 1 destroyed.
    float GetHullWear() const;
    // Centre of the bounding sphere in world coordinates, at the ship's current matrix.
    Vec3f BoundingSphereCentre() const;

    // AI pilot (sim/ship_ai.cpp). StepAI returns one of the kAiStep values.
    int StepAI(float dt);
    void SetTarget(Ship* other);
    void ResetChaseTime() { AId.chase_time = 0.0f; }

    // Kept by name: prints the debug dump of the ship's state to standard output; the game never calls it.
    void DumpState() const;

    // Where the ship's shots, hits taken and explosion are noted for the sound; none while null.
    void SetSoundEvents(SoundEventLog* log) { soundEvents = log; }

    int kills = 0;
    int deaths = 0;  // times the ship's damage passed its threshold since the round began
    float limit_u[kControlAxes] = {760.0f, 760.0f, 760.0f, 760.0f};
    GunMount guns[kMaxGunMounts];  // spare float = the gun's delay; 0 = idle
    float modeDelay[4] = {0.2f, 0.2f, 0.2f, 0.2f};
    int gunCount = 0;
    int trigger = 0;
    float RadarVec[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // unit direction from the eye, then distance
    int steerActive = 0;
    float steerTimer = 0.0f;
    int ID;
    int gunMode = kGunsInTurn;
    // Times a gun mode was chosen, wrapping: choosing even the mode in hand arms the guns afresh, which a
    // replay must see.
    uint32_t gunModeChoices = 0;
    float boundRadius = 0.0f;
    Vec3f boundCentre;
    int hasTarget = 0;
    Ship* target = nullptr;  // not owned
    int cmdAI = kAiNoTarget;  // one of the kAi commands
    std::vector<Laser> lasers;  // side by side: every step looks at each one's life
    ObjectArray<HitSpark> sparks;
    int frameCount = 0;
    int phase4 = 0;
    int modeTol = 0;
    int modeAnt = 0;
    int modeReact = 0;
    float tolVal[2] = {0.0f, 1.0f};
    float tol = 1.0f;
    float antVal[2] = {1.0f, 1.0f};
    float ant = 1.0f;
    float reactVal[2] = {1.0f, 1.0f};
    float react = 1.0f;
    AIData AId;
    DamageData DMd;
    int aiStateInit = 0;
    int aiLastCmd = 0;
    float u[kControlAxes] = {0.0f, 0.0f, 0.0f, 0.0f};
    float q[kControlAxes] = {-90.0f, 0.0f, 0.0f, 0.0f};
    float q_drawn[kControlAxes] = {-90.0f, 0.0f, 0.0f, 0.0f};
    float dq[kControlAxes] = {0.0f, 0.0f, 0.0f, 0.0f};
    float b[kControlAxes] = {-2.0f, -2.0f, -2.0f, -2.0f};
    float lb[kControlAxes] = {-2.0f, -2.0f, -2.0f, -2.0f};
    float hb[kControlAxes] = {-100.0f, -100.0f, -100.0f, -100.0f};
    float shotTimer = 0.0f;
    float laserSpeed = 500.0f;
    float mass = 10.0f;
    float* posRef;  // kept by name: the address of maty[12], the position
    Matrix4f maty;
    float aiPrevA = 0.0f;
    float aiPrevB = 0.0f;
    SoundEventLog* soundEvents = nullptr;  // not owned

private:
    void NoteSound(SoundEffect effect, const Vec3f& where)
    {
        if (soundEvents != nullptr) {
            soundEvents->Record(ID, effect, where);
        }
    }
    bool TakeLaser(const GunMount& gun);
    void FireInTurn();
    void FireAlternating();
    void FireSalvo();
    struct Alignment {
        float a;         // X . v, v the unit vector from the aim point to the ship
        float b;         // Y . v
        float distance;  // |P - G|
    };
    Alignment AlignTo(const Vec3f& aimPoint) const;
    int StepAttack(float dt, int n);
    void EnterAttack(const Vec3f& targetPosition);
    void RenewFirePermission(float dt, int n);
    void UpdateLead(const Vec3f& targetPosition);
    void Steer(const Alignment& al, float rollGain, float pitchGain);
    void ChooseFire(const Alignment& al, int n);
    int StepEvade(float dt, int n);
    int StepBreakOff(float dt, int n);
};

// The hit test's quick rejection: only the laser's current position is tested against the sphere.
// The tick runs the same comparison before it copies a segment.
inline bool InsideBoundingSphere(float radiusSquared, const Vec3f& centre, const Vec3f& point)
{
    return radiusSquared > Length2(Sub(centre, point));
}
