// bench_tick.cpp -- the ships' work of one tick in a big dogfight, against the bare sphere pre-tests it must make
#include "app/game_parameters.h"
#include "model/object_ids.h"
#include "sim/battle_tick.h"
#include "sim/fleet_size.h"
#include "sim/game_clock.h"
#include "sim/vec_math.h"
#include "tools/harness/box_part.h"
#include "tools/bench/bench_goals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kShips = kFleetSize;
constexpr float kArenaRadius = 300.0f;
constexpr float kTickSeconds = 1.0f / 60.0f;
constexpr int kTicksPerRound = 25;        // lasers launched up to 2.5 s ago live at least 30 more ticks
constexpr float kShotSpacing = 2.5f / 19;  // ages of a ship's 20 shots, seconds apart

// A fighter of five convex boxes: fuselage, two wings, fin and canopy; two guns under the wings.
struct HullModel {
    Model model;

    HullModel()
    {
        AddBox({-1.5f, -1.0f, -6.0f}, {1.5f, 1.0f, 6.0f});
        AddBox({-7.0f, -0.3f, -1.0f}, {-1.5f, 0.3f, 3.0f});
        AddBox({1.5f, -0.3f, -1.0f}, {7.0f, 0.3f, 3.0f});
        AddBox({-0.3f, 1.0f, 3.0f}, {0.3f, 3.5f, 6.0f});
        AddBox({-0.8f, 1.0f, -3.0f}, {0.8f, 1.8f, -0.5f});
        model.sphereRadius = 8.0f;
        for (int g = 0; g < 2; ++g) {
            model.gunMounts[g].position = {g == 0 ? -3.0f : 3.0f, -0.5f, -2.0f};
            model.gunMounts[g].direction = {0.0f, 0.0f, -1.0f};
        }
        model.gunMountCount = 2;
    }

    void AddBox(const Vec3f& lo, const Vec3f& hi)
    {
        auto part = MakeBoxPart(lo, hi);
        part->id = kFirstPartId + model.partCount;
        model.parts[model.partCount++] = part.get();
        model.objects.push_back(std::move(part));
    }
};

// Orientation with the nose (-Z) along dir and position p.
Matrix4f FacingMatrix(const Vec3f& p, const Vec3f& dir)
{
    const Vec3f z = Scale(dir, -1.0f / std::sqrt(Length2(dir)));
    const Vec3f up = std::fabs(z.y) > 0.9f ? Vec3f{1, 0, 0} : Vec3f{0, 1, 0};
    Vec3f x{up.y * z.z - up.z * z.y, up.z * z.x - up.x * z.z, up.x * z.y - up.y * z.x};
    x = Scale(x, 1.0f / std::sqrt(Length2(x)));
    const Vec3f y{z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
    return Matrix4f{{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1}};
}

// 64 ships through a ball of 300 units, each facing another, every shot of every ship in flight along
// its gun's line at ages spread over the last 2.5 s.
struct Dogfight {
    HullModel hull;
    ObjectArray<Ship> ships;
    SoundEventLog sounds;  // noted as in the game; the game's view empties it after every tick
    std::vector<Vec3f> positions;
    std::vector<int> targets;

    Dogfight()
    {
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_int_distribution<int> other(1, kShips - 1);
        while (positions.size() < kShips) {
            const Vec3f p{unit(random), unit(random), unit(random)};
            if (Length2(p) <= 1.0f) {
                positions.push_back(Scale(p, kArenaRadius));
            }
        }
        for (int i = 0; i < kShips; ++i) {
            targets.push_back((i + other(random)) % kShips);
            ships.push_back(std::make_unique<Ship>(i));
            Ship& ship = *ships.back();
            ship.ApplyParameters(GameParameters{});
            const BoundingSphere sphere = hull.model.GetBoundingSphere();
            ship.SetBoundingSphere(sphere.radius, sphere.centre.x, sphere.centre.y, sphere.centre.z);
            ship.SetGuns(hull.model.GetGunMounts(), hull.model.GetGunMountCount());
            ship.SetSoundEvents(&sounds);
        }
        Restart();
    }

    void Restart()
    {
        for (int i = 0; i < kShips; ++i) {
            Ship& ship = *ships[i];
            const Vec3f& p = positions[i];
            ship.Place(p.x, p.y, p.z, Vec3f{1, 1, 1}, 0, 0, 0, 0);
            ship.GetMatrix() = FacingMatrix(p, Sub(positions[targets[i]], p));
            ship.SetTarget(ships[targets[i]].get());
            for (int g = 0; g < kLasersPerShip; ++g) {
                Laser& laser = *ship.GetLaser(g);
                laser.Launch(ship.GetMatrix(), ship.guns[g % ship.gunCount]);
                laser.Update(g * kShotSpacing);
            }
        }
    }

    // Share of this moment's (laser in flight, other living ship) pairs whose sphere holds the laser.
    double PretestPassShare() const
    {
        long tests = 0, passed = 0;
        for (int i = 0; i < kShips; ++i) {
            for (int g = 0; g < kLasersPerShip; ++g) {
                const Laser& laser = ships[i]->lasers[g];
                if (laser.GetLife() <= 0.0f) {
                    continue;
                }
                for (int k = 0; k < kShips; ++k) {
                    const Ship& target = *ships[k];
                    if (k != i && target.IsAlive()) {
                        ++tests;
                        passed += InsideBoundingSphere(target.boundRadius * target.boundRadius,
                                                       target.BoundingSphereCentre(), laser.GetSegment().end);
                    }
                }
            }
        }
        return tests ? double(passed) / double(tests) : 0.0;
    }
};

int BenchDraw()
{
    static std::minstd_rand random(7);
    return int(random() & 0x7FFF);
}

// One tick of every ship, all flown by the AI, as the game runs it.
void DogfightTick(Dogfight& fight)
{
    const TickPilots pilots{1, 1};
    RunShipTick(fight.ships, kShips, kTickSeconds, fight.hull.model, pilots, BenchDraw);
    fight.sounds.Clear(SoundListener{});
}

void BM_DogfightTick(benchmark::State& state)
{
    Dogfight fight;
    double shareSum = 0.0;
    int rounds = 0;
    int tick = 0;
    for (auto _ : state) {
        DogfightTick(fight);
        if (++tick == kTicksPerRound) {
            state.PauseTiming();
            shareSum += fight.PretestPassShare();
            ++rounds;
            fight.Restart();
            tick = 0;
            state.ResumeTiming();
        }
    }
    if (rounds) {
        state.counters["pretest_pass"] = shareSum / rounds;
    }
}
BENCHMARK(BM_DogfightTick)->Unit(benchmark::kMicrosecond);

// The floor: the same 80,640 pre-tests of a tick (each laser's position against every other ship's
// precomputed sphere centre, laid out for a tight loop), and nothing else.
struct PretestData {
    std::vector<Vec3f> ends;
    std::vector<float> x, y, z, radius2;

    explicit PretestData(const Dogfight& fight)
    {
        for (int i = 0; i < kShips; ++i) {
            const Ship& ship = *fight.ships[i];
            const Vec3f c = ship.BoundingSphereCentre();
            x.push_back(c.x);
            y.push_back(c.y);
            z.push_back(c.z);
            radius2.push_back(ship.boundRadius * ship.boundRadius);
            for (int g = 0; g < kLasersPerShip; ++g) {
                ends.push_back(ship.lasers[g].GetSegment().end);
            }
        }
    }

    int Passes(const Vec3f& p, int from, int to) const
    {
        int n = 0;
        for (int k = from; k < to; ++k) {
            const float dx = x[k] - p.x, dy = y[k] - p.y, dz = z[k] - p.z;
            n += radius2[k] > dx * dx + dy * dy + dz * dz;
        }
        return n;
    }
};

// One tick's pre-tests of the floor; returns how many passed.
long PretestFloor(const PretestData& data)
{
    long n = 0;
    for (int i = 0; i < kShips; ++i) {
        for (int g = 0; g < kLasersPerShip; ++g) {
            const Vec3f& p = data.ends[i * kLasersPerShip + g];
            n += data.Passes(p, 0, i) + data.Passes(p, i + 1, kShips);
        }
    }
    benchmark::DoNotOptimize(n);
    return n;
}

void BM_SpherePretestFloor(benchmark::State& state)
{
    Dogfight fight;
    const PretestData data(fight);
    long passed = 0, tests = 0;
    for (auto _ : state) {
        const long n = PretestFloor(data);
        passed += n;
        tests += kShips * kLasersPerShip * (kShips - 1);
    }
    state.counters["pretest_pass"] = tests ? double(passed) / double(tests) : 0.0;
}
BENCHMARK(BM_SpherePretestFloor)->Unit(benchmark::kMicrosecond);

// One hit test past the sphere: arg 0 a shot into the fuselage, arg 1 a shot past the hull that still
// ends inside the sphere.
void BM_CheckHitPassingPretest(benchmark::State& state)
{
    HullModel hull;
    Ship ship(1);
    ship.Place(40, -10, 25, Vec3f{}, 0, 0, 0, 0);
    ship.GetMatrix() = FacingMatrix({40, -10, 25}, {0.3f, 0.2f, -1.0f});
    ship.SetBoundingSphere(hull.model.sphereRadius, 0, 0, 0);
    const bool miss = state.range(0) == 1;
    const Vec3f localStart{miss ? 5.0f : 0.5f, miss ? 4.0f : 0.2f, -20.0f};
    const Vec3f localEnd{miss ? 5.0f : 0.5f, miss ? 4.0f : 0.2f, -2.0f};
    const Matrix4f& m = ship.GetMatrix();
    ModelLine shot{};
    shot.SetStart(Add(RotateLocal(m, localStart), Position(m)));
    shot.SetEnd(Add(RotateLocal(m, localEnd), Position(m)));
    int hits = 0;
    for (auto _ : state) {
        ModelLine segment = shot;
        hits += ship.CheckHit(kTickSeconds, segment, hull.model.parts, unsigned(hull.model.partCount));
        ship.DMd.Damage = 0;
    }
    state.counters["hit"] = state.iterations() ? double(hits) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_CheckHitPassingPretest)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The goal's sides, each sample long enough (about 10 ms) for the clock and the scheduler: rounds of
// kTicksPerRound ticks from the dogfight's start (restarting it is not timed), and as many floors.
constexpr int kRoundsPerSample = 8;

double DogfightRoundsSeconds()
{
    static Dogfight fight;
    double seconds = 0.0;
    for (int round = 0; round < kRoundsPerSample; ++round) {
        fight.Restart();
        const GameClock clock;
        for (int tick = 0; tick < kTicksPerRound; ++tick) {
            DogfightTick(fight);
        }
        seconds += clock.Seconds();
    }
    return seconds;
}

double PretestFloorRoundsSeconds()
{
    static const Dogfight fight;
    static const PretestData data(fight);
    const GameClock clock;
    for (int tick = 0; tick < kRoundsPerSample * kTicksPerRound; ++tick) {
        PretestFloor(data);
    }
    return clock.Seconds();
}

const bool kGoal = RegisterGoal("tick", "BM_DogfightTick", "BM_SpherePretestFloor", [] {
    return SampleInPairs(DogfightRoundsSeconds, PretestFloorRoundsSeconds, 31);
});

}  // namespace
