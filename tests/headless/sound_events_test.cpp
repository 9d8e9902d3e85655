// sound_events_test.cpp -- the fight notes its shots, hits and explosions where they happen, and a full log
// keeps the sounds ranked first
#include "sim/battle_tick.h"
#include "sim/sound_events.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using ship_test::PlaceShip;

int NoDraw() { return 0; }

// Ship 0 at the origin fires straight ahead with one gun at ship 1, ten units further than a box hull.
struct ShootingRange {
    Model model;
    ObjectArray<Ship> ships;
    SoundEventLog log;

    ShootingRange()
    {
        auto box = MakeBoxPart({-1, -1, -1}, {1, 1, 1});
        model.parts[model.partCount++] = box.get();
        model.objects.push_back(std::move(box));
        GunMount gun;
        gun.position = {0.5f, 0.0f, -2.0f};
        gun.direction = {0.0f, 0.0f, -1.0f};
        for (int id = 0; id < 2; ++id) {
            ships.push_back(std::make_unique<Ship>(id));
            ships.back()->SetGuns(&gun, 1);
            // Wide enough for a shot's end to fall inside it in the tick that crosses the box.
            ships.back()->SetBoundingSphere(25.0f, 0.0f, 0.0f, 0.0f);
            ships.back()->SetSoundEvents(&log);
        }
        PlaceShip(*ships[0], {0, 0, 0});
        PlaceShip(*ships[1], kTarget);
        ships[0]->SetTrigger(1);
    }

    // Runs the ticks and gathers what each one noted, as the view does.
    std::vector<SoundEvent> Run(int ticks)
    {
        std::vector<SoundEvent> heard;
        for (int t = 0; t < ticks; ++t) {
            RunShipTick(ships, 2, 0.05f, model, TickPilots{}, NoDraw);
            heard.insert(heard.end(), log.begin(), log.end());
            log.Clear(SoundListener{});
        }
        return heard;
    }

    static constexpr Vec3f kTarget{0.0f, 0.0f, -30.0f};
};

TEST(SoundEvents, ShotsHitsAndTheExplosionAreNotedWithTheirShipAndPlace)
{
    ShootingRange range;
    const std::vector<SoundEvent> heard = range.Run(120);  // six seconds: nine hits, the spin, the explosion
    int shots = 0, hits = 0, explosions = 0;
    for (const SoundEvent& event : heard) {
        switch (event.effect) {
        case SoundEffect::Laser:
            ++shots;
            EXPECT_EQ(event.ship, 0);
            EXPECT_EQ(event.where.x, 0.5f);  // at the muzzle
            EXPECT_EQ(event.where.z, -2.0f);
            break;
        case SoundEffect::Hit:
            ++hits;
            EXPECT_EQ(event.ship, 1);
            EXPECT_NEAR(event.where.z, ShootingRange::kTarget.z + 1.0f, 1e-4f);  // on the box's front face
            EXPECT_NEAR(event.where.x, 0.5f, 1e-4f);
            break;
        case SoundEffect::Explode:
            ++explosions;
            EXPECT_EQ(event.ship, 1);
            EXPECT_EQ(event.where.z, ShootingRange::kTarget.z);
            break;
        }
    }
    EXPECT_EQ(hits, range.ships[1]->DMd.deathThreshold + 1);
    EXPECT_GT(shots, hits);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(range.ships[1]->IsExploding(), 1);
}

TEST(SoundEvents, AHitThatStartsNoSparkIsNotHeard)
{
    ShootingRange range;
    for (auto& spark : range.ships[1]->GetSparks()) {
        spark->SetActive(1);
    }
    int hits = 0;
    for (const SoundEvent& event : range.Run(10)) {
        hits += event.effect == SoundEffect::Hit;
    }
    EXPECT_EQ(hits, 0);
    EXPECT_GT(range.ships[1]->DMd.Damage, 0) << "the hits still count";
}

TEST(SoundEvents, OwnShotsRankFirstThenTheNearest)
{
    const SoundListener listener{3, {10.0f, 0.0f, 0.0f}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        SoundEvent event;
        float rank;
    } cases[] = {
        {"own shot far away", {3, SoundEffect::Laser, {900.0f, 0.0f, 0.0f}}, -1.0f},
        {"own hull hit", {3, SoundEffect::Hit, {10.0f, 2.0f, 0.0f}}, 4.0f},
        {"another's shot", {4, SoundEffect::Laser, {10.0f, 0.0f, -3.0f}}, 9.0f},
        {"nowhere", {4, SoundEffect::Explode, {nan, 0.0f, 0.0f}}, std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HearingRank(c.event, listener), c.rank) << c.what;
    }
}

TEST(SoundEvents, AFullLogKeepsTheSoundsRankedFirst)
{
    SoundEventLog log;
    log.Clear(SoundListener{0, {0.0f, 0.0f, 0.0f}});
    for (int k = 0; k < SoundEventLog::kCapacity; ++k) {
        log.Record(1, SoundEffect::Hit, {100.0f + k, 0.0f, 0.0f});
    }
    log.Record(2, SoundEffect::Hit, {500.0f, 0.0f, 0.0f});   // farther than all: dropped
    log.Record(2, SoundEffect::Hit, {5.0f, 0.0f, 0.0f});     // replaces the farthest
    log.Record(0, SoundEffect::Laser, {900.0f, 0.0f, 0.0f});  // the listener's own shot: kept
    ASSERT_EQ(log.Count(), SoundEventLog::kCapacity);
    float farthest = 0.0f;
    bool near = false, own = false;
    for (const SoundEvent& event : log) {
        near = near || event.where.x == 5.0f;
        own = own || (event.ship == 0 && event.effect == SoundEffect::Laser);
        if (event.ship != 0) {
            farthest = std::max(farthest, event.where.x);
        }
    }
    EXPECT_TRUE(near);
    EXPECT_TRUE(own);
    EXPECT_EQ(farthest, 100.0f + SoundEventLog::kCapacity - 3);
}

}  // namespace
