// ship_hits.cpp -- a laser segment against this ship's collision parts: spark, damage, hit window, death
#include "sim/ship.h"

#include <algorithm>

namespace {

constexpr float kHitWindowSeconds = 3.0f;
constexpr int kHitsBeforeEvasion = 3;

// Clips the segment by every plane of one convex part (triangles turned into world space by m).
// Returns whether the segment crosses a plane of the part and lies wholly outside none; cand follows
// the crossing nearest to the segment's start as it is at each crossing.
bool ClipByPart(const ModelObject& part, const Matrix4f& m, ModelLine& segment, Vec3f& cand, bool& haveCand)
{
    bool partHit = false;
    ModelTriangle scratch;
    for (const auto& triangle : part.triangles) {
        triangle->Transform(m, scratch);
        Plane plane;
        if (!scratch.GetPlane(plane)) {
            continue;  // degenerate
        }
        Vec3f p;
        const int rc = segment.IntersectPlane(p, plane);
        if (rc > 0) {
            partHit = true;
            if (!haveCand || Length2(Sub(segment.start, p)) < Length2(Sub(segment.start, cand))) {
                cand = p;
                haveCand = true;
            }
        } else if (rc < 0) {
            return false;  // wholly outside this face
        }
    }
    return partHit;
}

}  // namespace

Vec3f Ship::BoundingSphereCentre() const { return Add(RotateLocal(maty, boundCentre), Position(maty)); }

int Ship::CheckHit(float dt, ModelLine& segment, ModelObject* const* parts, unsigned partCount)
{
    if (!InsideBoundingSphere(boundRadius * boundRadius, BoundingSphereCentre(), segment.end)) {
        return 0;
    }
    bool found = false;
    bool haveCand = false;
    Vec3f cand, hitPoint;
    for (unsigned i = 0; i < partCount; ++i) {
        if (parts[i] && ClipByPart(*parts[i], maty, segment, cand, haveCand)) {
            hitPoint = cand;
            found = true;
        } else if (found) {
            cand = hitPoint;
        }
    }
    if (!found) {
        return 0;
    }

    const Vec3f rel = Sub(hitPoint, Position(maty));
    const Vec3f local{Dot(AxisX(maty), rel), Dot(AxisY(maty), rel), Dot(AxisZ(maty), rel)};
    for (auto& spark : sparks) {
        if (!spark->IsActive()) {
            spark->Start(local);
            spark->SetActive(1);
            NoteSound(SoundEffect::Hit, hitPoint);
            break;
        }
    }

    DMd.Damage += 1;
    DMd.hitWindow += dt;
    DMd.hitCount += 1;
    if (DMd.hitWindow < kHitWindowSeconds) {
        if (DMd.hitCount > kHitsBeforeEvasion) {
            cmdAI = kAiEvade;
        }
    } else {
        DMd.hitWindow = 0.0f;
        DMd.hitCount = 0;
    }
    if (DMd.Damage > DMd.deathThreshold) {
        DMd.alive = 0;
        ++deaths;
    }
    return 1;
}

float Ship::GetHullWear() const
{
    // The hit that takes the damage past the threshold is the one that destroys the ship. Counted in double:
    // a threshold of INT_MAX has no int above it.
    const double lethal = std::max(static_cast<double>(DMd.deathThreshold) + 1.0, 1.0);
    return static_cast<float>(std::clamp(DMd.Damage / lethal, 0.0, 1.0));
}
