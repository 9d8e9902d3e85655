// laser.h -- one laser shot of a ship's pool: launch from a gun, straight flight with drag, collision segment
#pragma once

#include "model/geometry.h"

struct GameParameters;
struct GunMount;

class Laser {
public:
    explicit Laser(float speed);

    void ApplyParameters(const GameParameters& p);
    // Starts the shot from the gun (position and direction in ship coordinates) of a ship with matrix shipMatrix.
    void Launch(const Matrix4f& shipMatrix, const GunMount& gun);
    // Moves a shot in flight; the segment then spans the last two steps. Drag is applied once per call.
    void Update(float dt);

    float GetLife() const { return life; }
    // Free otherwise, also when the life is not a number.
    bool IsInFlight() const { return life > 0.0f; }
    void SetLife(float value) { life = value; }
    const ModelLine& GetSegment() const { return segment; }
    Vec3f& GetPosition() { return pos; }
    Matrix4f& GetMatrix() { return matrix; }
    float GetMotionDelta(int axis) const;  // pos - drawnPos, axis 0..2
    void CommitMotion() { drawnPos = pos; }

    int mode = 0;  // laser_mode, kept but not acted on
    float lifetime = 3.0f;
    Vec3f pos;
    Vec3f prevPos;
    Vec3f drawnPos;
    Vec3f vel;
    float drag = 0.0f;  // fraction of the velocity lost per update
    float speed;
    Matrix4f matrix = Matrix4f::Identity();  // drawing matrix: local Y along the gun, origin at the muzzle
    ModelLine segment{};
    Vec3f launchDir;
    float life = -1.0f;  // in flight while > 0
};
