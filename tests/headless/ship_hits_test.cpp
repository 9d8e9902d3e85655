// ship_hits_test.cpp -- laser segments against convex collision parts, sparks, damage, hit window and death
#include "sim/ship.h"
#include "tests/headless/ship_test_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

using ship_test::PlaceShip;
using ship_test::Segment;

// Fires line segments at box parts through Ship::CheckHit and reads back what the call leaves on
// the ship: damage, sparks, the AI command, hull wear and the death count. Most tests build parts,
// place a ship, give it a bounding sphere and then fire, in that order. CheckHit also shortens the
// segment it is given, so a new one is built for each shot. Damage and active sparks pile up on a
// ship from hit to hit, so table-driven tests make a new ship for each row.
struct Parts {
    // Owns the parts; list holds plain pointers to the same objects in the array form CheckHit
    // takes. The objects stay put on the heap when a Parts is moved, so those pointers remain
    // valid after a return by value.
    std::vector<std::unique_ptr<ModelObject>> owned;
    std::vector<ModelObject*> list;
    void Add(std::unique_ptr<ModelObject> part)
    {
        // The raw pointer has to be taken before the move on the next line, which leaves part
        // null.
        list.push_back(part.get());
        owned.push_back(std::move(part));
    }
    unsigned Count() const { return unsigned(list.size()); }
};

// The unit box [-1, 1]^3 as the only part.
Parts UnitBox()
{
    Parts parts;
    parts.Add(MakeBoxPart({-1, -1, -1}, {1, 1, 1}));
    return parts;
}

struct HitCase {
    const char* what;
    Vec3f start, end;
    // Serves as the expected return value, damage and active state of spark 0 alike, since one hit
    // on a fresh ship sets each of them to 1. The hit point is compared only when this is nonzero.
    int hit;
    Vec3f hitPoint;  // in model coordinates
};

TEST(CheckHit, SegmentsAgainstABoxOnATurnedShip)
{
    // The first hit point follows from the slope: z falls 4 of its 4.5 units before reaching the
    // face at z = 1, so x is 0.2 * 4 / 4.5 = 0.177778.
    const HitCase cases[] = {
        {"crosses the front face and ends inside", {0, 0, 5}, {0.2f, 0, 0.5f}, 1, {0.177778f, 0, 1}},
        {"crosses the side and ends inside", {5, 0.5f, 0}, {0, 0.5f, 0}, 1, {1, 0.5f, 0}},
        {"passes through, ends inside the sphere", {0, 0, 5}, {0, 0, -1.5f}, 1, {0, 0, 1}},
        {"wholly inside", {0, 0, 0.5f}, {0, 0, -0.5f}, 0, {}},
        {"wholly outside one face plane", {1.5f, 0, 5}, {1.5f, 0, 0}, 0, {}},
        {"ends outside the sphere though it passes through", {0, 0, 5}, {0, 0, -2.5f}, 0, {}},
    };
    // Turned 90 degrees about Y and moved: the test must carry the parts into world space and back.
    Matrix4f m = Matrix4f::Identity();
    // The matrix is stored by columns, with the translation in 12 to 14. Local +Z becomes world +X
    // and local +X becomes world -Z, so the start (0, 0, 5) lands at (105, -20, 7).
    m[0] = 0; m[2] = -1; m[8] = 1; m[10] = 0;
    m[12] = 100; m[13] = -20; m[14] = 7;
    auto toWorld = [&m](const Vec3f& p) {
        return Vec3f{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                     m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    };
    Parts parts = UnitBox();
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ship ship(1);
        PlaceShip(ship, {});
        // Set after PlaceShip, which would otherwise put the identity orientation back.
        ship.maty = m;
        ship.SetBoundingSphere(2.0f, 0, 0, 0);
        ModelLine segment = Segment(toWorld(c.start), toWorld(c.end));
        EXPECT_EQ(ship.CheckHit(0.01f, segment, parts.list.data(), parts.Count()), c.hit);
        EXPECT_EQ(ship.DMd.Damage, c.hit);
        EXPECT_EQ(ship.GetSparks()[0]->IsActive(), c.hit);
        if (c.hit) {
            const Vec3f& p = ship.GetSparks()[0]->GetPosition();
            EXPECT_NEAR(p.x, c.hitPoint.x, 1e-4f);
            EXPECT_NEAR(p.y, c.hitPoint.y, 1e-4f);
            EXPECT_NEAR(p.z, c.hitPoint.z, 1e-4f);
        }
    }
}

// The first segment starts 4 units from the centre, outside the radius of 1.5, and still hits
// because its end is 0.5 away. The second would pass if the centre were left unturned at z = +1,
// only 0.1 from its end, so the miss shows that the centre turns with the ship.
TEST(CheckHit, OnlyTheEndIsTestedAgainstTheSphereInTheShipsFrame)
{
    // Turned half round about Y: the sphere centre, one unit along local +Z, lies at world z = -1.
    Parts parts = UnitBox();
    Ship ship(1);
    PlaceShip(ship, {});
    ship.maty[0] = -1.0f;
    ship.maty[10] = -1.0f;
    ship.SetBoundingSphere(1.5f, 0, 0, 1);
    ModelLine nearCentre = Segment({0, 0, -5}, {0, 0, -0.5f});
    EXPECT_EQ(ship.CheckHit(0.01f, nearCentre, parts.list.data(), parts.Count()), 1);
    ModelLine farFromCentre = Segment({0, 0, -5}, {0, 0, 0.9f});  // inside the box, 1.9 from the centre
    EXPECT_EQ(ship.CheckHit(0.01f, farFromCentre, parts.list.data(), parts.Count()), 0);
}

// The line crosses both boxes, yet the part listed first decides the hit point. With A first the
// segment is cut to start at z = 1, beyond B, so B's nearer face at z = 3 is not reported. Part
// order therefore matters, and the result is not a search for the nearest face.
TEST(CheckHit, LaterPartsSeeTheSegmentClippedByEarlierOnes)
{
    // A: the unit box. B: a box in front of it on the same line, z in [2, 3].
    const struct {
        bool aFirst;
        float hitZ;
    } cases[] = {{true, 1.0f}, {false, 3.0f}};
    for (const auto& c : cases) {
        Parts parts;
        auto a = MakeBoxPart({-1, -1, -1}, {1, 1, 1});
        auto b = MakeBoxPart({-1, -1, 2}, {1, 1, 3});
        // Only the chosen operand of each conditional is evaluated, so a and b are each moved from
        // exactly once over the two lines.
        parts.Add(c.aFirst ? std::move(a) : std::move(b));
        parts.Add(c.aFirst ? std::move(b) : std::move(a));
        Ship ship(1);
        PlaceShip(ship, {});
        ship.SetBoundingSphere(4.0f, 0, 0, 0);
        ModelLine segment = Segment({0, 0, 5}, {0, 0, -0.5f});
        ASSERT_EQ(ship.CheckHit(0.01f, segment, parts.list.data(), parts.Count()), 1);
        EXPECT_FLOAT_EQ(ship.GetSparks()[0]->GetPosition().z, c.hitZ) << (c.aFirst ? "A first" : "B first");
        EXPECT_FLOAT_EQ(segment.start.z, c.hitZ) << "the caller's copy is clipped";
    }
}

// The three points lie on one line, so the triangle has no area and no usable normal to make a
// face plane from.
TEST(CheckHit, DegenerateTrianglesAreSkippedAndNoPartsMeansNoHit)
{
    Parts parts = UnitBox();
    auto flat = std::make_unique<ModelTriangle>();
    flat->SetPoint1({0, 0, 0});
    flat->SetPoint2({1, 1, 1});
    flat->SetPoint3({2, 2, 2});
    // Put at the front so that it is met before the real faces. The list points at this same
    // object, so CheckHit sees the change.
    parts.owned[0]->triangles.insert(parts.owned[0]->triangles.begin(), std::move(flat));
    Ship ship(1);
    PlaceShip(ship, {});
    ship.SetBoundingSphere(2.0f, 0, 0, 0);
    ModelLine segment = Segment({0, 0, 5}, {0, 0, 0.5f});
    EXPECT_EQ(ship.CheckHit(0.01f, segment, parts.list.data(), parts.Count()), 1);
    // The first call has clipped its segment, so the empty-list call gets an unclipped one; its
    // miss can then come only from the count of 0.
    ModelLine again = Segment({0, 0, 5}, {0, 0, 0.5f});
    EXPECT_EQ(ship.CheckHit(0.01f, again, parts.list.data(), 0), 0);
}

// Returns how many of the shots hit. The ship is not reset between them, so damage and sparks
// carry over, also from one call to the next.
int HitRepeatedly(Ship& ship, const Parts& parts, int hits, float dt)
{
    int n = 0;
    for (int i = 0; i < hits; ++i) {
        ModelLine segment = Segment({0, 0, 5}, {0, 0, 0.5f});
        n += ship.CheckHit(dt, segment, parts.list.data(), parts.Count());
    }
    return n;
}

// Four hits of 0.5 s add up to 2 s, still inside the 3 s window, so the fourth triggers evasion;
// four of 1 s add up to 4 s and do not.
TEST(CheckHit, FourthHitInsideTheWindowStartsEvasion)
{
    const struct {
        float dt;
        int hits;
        int cmdAfter;
    } cases[] = {
        {0.01f, 3, 3},  // three quick hits: still attacking
        {0.01f, 4, 2},  // the fourth: evade
        {1.0f, 4, 3},   // the window closes at 3 s of summed tick time and counting restarts
        {0.5f, 4, 2},
    };
    Parts parts = UnitBox();
    for (const auto& c : cases) {
        Ship ship(1);
        PlaceShip(ship, {});
        ship.SetBoundingSphere(2.0f, 0, 0, 0);
        ship.cmdAI = 3;
        ASSERT_EQ(HitRepeatedly(ship, parts, c.hits, c.dt), c.hits);
        EXPECT_EQ(ship.cmdAI, c.cmdAfter) << c.hits << " hits of dt " << c.dt;
    }
}

// Death needs damage above the threshold, not equal to it. Wear is damage over threshold + 1, so
// eight hits give 8/9 and the ninth gives 1 just as the ship dies.
TEST(CheckHit, NinthHitKillsAtThresholdEight)
{
    Parts parts = UnitBox();
    Ship ship(1);
    PlaceShip(ship, {});
    ship.SetBoundingSphere(2.0f, 0, 0, 0);
    HitRepeatedly(ship, parts, 8, 1.0f);
    EXPECT_EQ(ship.IsAlive(), 1);
    EXPECT_FLOAT_EQ(ship.GetHullWear(), 8.0f / 9.0f);
    EXPECT_EQ(ship.GetDeaths(), 0);
    HitRepeatedly(ship, parts, 1, 1.0f);
    EXPECT_EQ(ship.IsAlive(), 0);
    EXPECT_EQ(ship.IsHullVisible(), 1) << "it spins before it explodes";
    EXPECT_FLOAT_EQ(ship.GetHullWear(), 1.0f);
    EXPECT_EQ(ship.GetDeaths(), 1);

    ship.PlaceAt(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(ship.GetHullWear(), 0.0f) << "a respawned hull is whole";
    EXPECT_EQ(ship.GetDeaths(), 1) << "deaths count over the round";
}

// Threshold 3 with damage 2 gives 2 / 4 = 0.5. The INT_MAX rows would break if the added 1 were
// computed in int, and the negative thresholds must still give no wear for an undamaged hull. The
// tolerance absorbs results such as 1 / 2^31, which are tiny but not zero.
TEST(CheckHit, HullWearOverTheWholeRangeOfThresholds)
{
    const struct {
        int threshold, damage;
        float wear;
    } cases[] = {{8, 0, 0.0f},       {8, 9, 1.0f},      {3, 2, 0.5f},       {0, 1, 1.0f}, {-5, 0, 0.0f},
                 {INT_MIN, 0, 0.0f}, {INT_MAX, 1, 0.0f}, {INT_MAX - 1, 1, 0.0f}, {INT_MAX, INT_MAX, 1.0f}};
    for (const auto& c : cases) {
        Ship ship(1);
        ship.DMd.deathThreshold = c.threshold;
        ship.DMd.Damage = c.damage;
        EXPECT_NEAR(ship.GetHullWear(), c.wear, 1e-6f) << c.threshold << " " << c.damage;
    }
}

// One spark is left free for two hits: the first takes it, and the second finds none but must
// still return 1 and add damage.
TEST(CheckHit, WithEverySparkActiveAHitStillCounts)
{
    Parts parts = UnitBox();
    Ship ship(1);
    PlaceShip(ship, {});
    ship.SetBoundingSphere(2.0f, 0, 0, 0);
    for (auto& spark : ship.GetSparks()) {
        // The position (7, 7, 7) is a marker no hit here can produce, so a busy spark that was
        // wrongly reused would show up in the checks on its neighbours 12 and 14.
        spark->Start({7, 7, 7});
        spark->SetActive(1);
    }
    ship.GetSparks()[13]->SetActive(0);
    EXPECT_EQ(HitRepeatedly(ship, parts, 2, 0.01f), 2);
    EXPECT_EQ(ship.DMd.Damage, 2);
    EXPECT_FLOAT_EQ(ship.GetSparks()[13]->GetPosition().z, 1.0f) << "the first free spark shows the hit";
    for (auto& spark : ship.GetSparks()) {
        EXPECT_EQ(spark->IsActive(), 1);
    }
    EXPECT_FLOAT_EQ(ship.GetSparks()[12]->GetPosition().z, 7.0f);
    EXPECT_FLOAT_EQ(ship.GetSparks()[14]->GetPosition().z, 7.0f);
}

}  // namespace
