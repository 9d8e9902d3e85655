// round_state.cpp -- the whole simulation state of a round as bytes: a replay's keyframes, and its checksums
#include "sim/round_state.h"

#include "sim/game_round.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kNoTarget = -1;
constexpr int kMaxCount = 1 << 30;
// Bounds of a whole number that any value keeps safe: the rules only compare it or switch on it.
constexpr int kAnyInt = std::numeric_limits<int>::min();
// Kills, deaths, damage and hit counts stay far from overflowing it.
constexpr int kAnyIntTop = std::numeric_limits<int>::max();

// Writes each value a visit names.
class StateWriter {
public:
    StateWriter(ByteWriter& out, const ObjectArray<Ship>& ships) : m_out(out), m_ships(ships) {}
    void Value(const float& v) { m_out.Float(v); }
    void Value(const int& v, int, int) { m_out.U32(static_cast<uint32_t>(v)); }
    void Value(const uint32_t& v) { m_out.U32(v); }
    void Target(Ship* const& target)
    {
        int index = kNoTarget;
        for (size_t k = 0; k < m_ships.size(); ++k) {
            if (m_ships[k].get() == target) {
                index = static_cast<int>(k);
            }
        }
        m_out.U32(static_cast<uint32_t>(index));
    }

private:
    ByteWriter& m_out;
    const ObjectArray<Ship>& m_ships;
};

// Reads each value a visit names; a whole number outside its bounds fails the reader.
class StateReader {
public:
    StateReader(ByteReader& in, ObjectArray<Ship>* ships, unsigned shipCount)
        : m_in(in), m_ships(ships), m_shipCount(shipCount) {}
    void Value(float& v) { v = m_in.Float(); }
    void Value(int& v, int lo, int hi)
    {
        const auto read = static_cast<int32_t>(m_in.U32());
        if (read < lo || read > hi) {
            m_in.Fail();
        }
        v = std::clamp(read, lo, hi);
    }
    void Value(uint32_t& v) { v = m_in.U32(); }
    void Target(Ship*& target)
    {
        const auto index = static_cast<int32_t>(m_in.U32());
        if (index != kNoTarget && (index < 0 || index >= static_cast<int32_t>(m_shipCount))) {
            m_in.Fail();
            return;
        }
        if (m_ships != nullptr) {
            target = index == kNoTarget ? nullptr : (*m_ships)[static_cast<size_t>(index)].get();
        }
    }

private:
    ByteReader& m_in;
    ObjectArray<Ship>* m_ships;  // null while only checking
    unsigned m_shipCount;
};

template <class V, class Io>
void VisitVec(V& v, Io& io)
{
    io.Value(v.x);
    io.Value(v.y);
    io.Value(v.z);
}

template <class A, class Io>
void VisitFloats(A& values, Io& io)
{
    for (auto& v : values) {
        io.Value(v);
    }
}

template <class L, class Io>
void VisitLaser(L& laser, Io& io)
{
    io.Value(laser.mode, kAnyInt, kAnyIntTop);
    io.Value(laser.lifetime);
    VisitVec(laser.pos, io);
    VisitVec(laser.prevPos, io);
    VisitVec(laser.drawnPos, io);
    VisitVec(laser.vel, io);
    io.Value(laser.drag);
    io.Value(laser.speed);
    VisitFloats(laser.matrix.m, io);
    VisitVec(laser.segment.start, io);
    VisitVec(laser.segment.startColour, io);
    VisitVec(laser.segment.end, io);
    VisitVec(laser.segment.endColour, io);
    VisitVec(laser.launchDir, io);
    io.Value(laser.life);
}

template <class S, class Io>
void VisitPilot(S& ship, Io& io)
{
    io.Value(ship.hasTarget, 0, 1);
    io.Target(ship.target);
    io.Value(ship.cmdAI, 0, kAiBreakOffTooClose);
    io.Value(ship.frameCount, 0, 999);
    io.Value(ship.phase4, 0, 3);
    io.Value(ship.modeTol, kAnyInt, kAnyIntTop);
    io.Value(ship.modeAnt, kAnyInt, kAnyIntTop);
    io.Value(ship.modeReact, kAnyInt, kAnyIntTop);
    VisitFloats(ship.tolVal, io);
    io.Value(ship.tol);
    VisitFloats(ship.antVal, io);
    io.Value(ship.ant);
    VisitFloats(ship.reactVal, io);
    io.Value(ship.react);
    io.Value(ship.AId.ev_rand);
    io.Value(ship.AId.chase_time);
    io.Value(ship.AId.fire_ok, 0, 1);
    io.Value(ship.AId.ev_time);
    io.Value(ship.AId.lead_time);
    io.Value(ship.AId.ev_pidx, 0, kDirectionCount - 1);
    io.Value(ship.AId.ev_int, 0, kMaxCount);
    VisitVec(ship.AId.target_last, io);
    io.Value(ship.AId.target_dist);
    VisitVec(ship.AId.lead, io);
    io.Value(ship.aiStateInit, 0, 1);
    io.Value(ship.aiLastCmd, 0, kAiBreakOffTooClose);
    io.Value(ship.aiPrevA);
    io.Value(ship.aiPrevB);
}

template <class S, class Io>
void VisitDamage(S& ship, Io& io)
{
    io.Value(ship.DMd.Damage, -kMaxCount, kMaxCount);
    io.Value(ship.DMd.hitCount, 0, kMaxCount);
    io.Value(ship.DMd.hitWindow);
    io.Value(ship.DMd.deathThreshold, kAnyInt, kAnyIntTop);
    io.Value(ship.DMd.alive, 0, 1);
    io.Value(ship.DMd.deathTimer);
    io.Value(ship.DMd.explosionAge);
    io.Value(ship.DMd.exploding, 0, 1);
    io.Value(ship.DMd.hullVisible, 0, 1);
}

template <class S, class Io>
void VisitShip(S& ship, Io& io)
{
    io.Value(ship.kills, 0, kMaxCount);
    io.Value(ship.deaths, 0, kMaxCount);
    VisitFloats(ship.limit_u, io);
    for (auto& gun : ship.guns) {
        VisitVec(gun.position, io);
        VisitVec(gun.direction, io);
        io.Value(gun.spare);
    }
    VisitFloats(ship.modeDelay, io);
    io.Value(ship.gunCount, 0, kMaxGunMounts);
    io.Value(ship.trigger, 0, 1);
    VisitFloats(ship.RadarVec, io);
    io.Value(ship.steerActive, 0, 1);
    io.Value(ship.steerTimer);
    io.Value(ship.gunMode, kAnyInt, kAnyIntTop);
    io.Value(ship.gunModeChoices);
    io.Value(ship.boundRadius);
    VisitVec(ship.boundCentre, io);
    VisitPilot(ship, io);
    VisitDamage(ship, io);
    VisitFloats(ship.u, io);
    VisitFloats(ship.q, io);
    VisitFloats(ship.q_drawn, io);
    VisitFloats(ship.dq, io);
    VisitFloats(ship.b, io);
    VisitFloats(ship.lb, io);
    VisitFloats(ship.hb, io);
    io.Value(ship.shotTimer);
    io.Value(ship.laserSpeed);
    io.Value(ship.mass);
    VisitFloats(ship.maty.m, io);
    for (auto& laser : ship.lasers) {
        VisitLaser(laser, io);
    }
    for (auto& spark : ship.sparks) {
        VisitVec(spark->pos, io);
        io.Value(spark->age);
        io.Value(spark->active, 0, 1);
    }
}

struct RoundHead {
    int shipCount = 0;
    int timeLimit = 0;
    int minuteCount = 0;
    int playerKind = 0;
    int aiEnabled = 0;
};

bool ReadHead(ByteReader& in, RoundHead& head, double& seconds, GameRandomState& random)
{
    StateReader io(in, nullptr, 0);
    io.Value(head.shipCount, 1, kFleetSize);
    io.Value(head.timeLimit, 1, std::numeric_limits<int>::max());
    io.Value(head.minuteCount, 0, std::numeric_limits<int>::max());
    io.Value(head.playerKind, kAnyInt, kAnyIntTop);
    io.Value(head.aiEnabled, 0, 1);
    seconds = DoubleFromBits(in.U64());
    for (uint32_t& word : random.ring) {
        word = in.U32();
    }
    random.next = in.U32();
    if (random.next >= static_cast<uint32_t>(GameRandomState::kLag)) {
        in.Fail();
    }
    return in.Ok();
}

}  // namespace

void WriteRoundState(const GameRound& round, const GameRandomState& random, ByteWriter& out)
{
    out.U32(round.m_shipCount);
    out.U32(static_cast<uint32_t>(round.m_timeLimit));
    out.U32(static_cast<uint32_t>(round.m_roundTime.minuteCount));
    out.U32(static_cast<uint32_t>(round.m_playerKind));
    out.U32(static_cast<uint32_t>(round.m_aiEnabled));
    out.U64(DoubleBits(round.m_roundTime.secondAccum));
    for (const uint32_t word : random.ring) {
        out.U32(word);
    }
    out.U32(random.next);
    StateWriter io(out, round.m_ships);
    for (unsigned i = 0; i < round.TakingPartCount(); ++i) {
        VisitShip(static_cast<const Ship&>(*round.m_ships[i]), io);
    }
}

bool CheckRoundState(ByteReader& in)
{
    RoundHead head;
    double seconds = 0.0;
    GameRandomState random;
    if (!ReadHead(in, head, seconds, random)) {
        return false;
    }
    // Into a scratch ship, read and dropped.
    Ship scratch(0);
    StateReader checker(in, nullptr, static_cast<unsigned>(head.shipCount));
    for (int i = 0; i < head.shipCount && in.Ok(); ++i) {
        VisitShip(scratch, checker);
    }
    return in.Ok() && in.AtEnd();
}

bool ReadRoundState(ByteReader& in, GameRound& round, GameRandomState& random)
{
    // A first pass checks every bound, so that a bad record changes nothing.
    ByteReader check = in;
    if (!CheckRoundState(check) || round.m_ships.size() < kFleetSize) {
        in.Fail();
        return false;
    }
    RoundHead head;
    double seconds = 0.0;
    ReadHead(in, head, seconds, random);
    const auto count = static_cast<unsigned>(head.shipCount);
    round.m_shipCount = count;
    round.m_timeLimit = head.timeLimit;
    round.m_roundTime = RoundTime{head.minuteCount, seconds};
    round.m_playerKind = head.playerKind;
    round.m_aiEnabled = head.aiEnabled;
    StateReader io(in, &round.m_ships, count);
    for (unsigned i = 0; i < count; ++i) {
        VisitShip(*round.m_ships[i], io);
    }
    return in.Ok();
}

uint64_t ShipStateChecksum(const GameRound& round)
{
    // Over the values' bits, each word's bytes lowest first.
    uint64_t sum = kFnv1aStart;
    const auto add = [&sum](uint32_t word) {
        const uint8_t bytes[] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                 static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
        sum = Fnv1a(bytes, sizeof bytes, sum);
    };
    for (unsigned i = 0; i < round.TakingPartCount(); ++i) {
        const Ship& ship = *round.Ships()[i];
        for (const float v : ship.GetMatrix().m) {
            add(FloatBits(v));
        }
        add(static_cast<uint32_t>(ship.GetKills()));
        add(static_cast<uint32_t>(ship.GetDeaths()));
        add(static_cast<uint32_t>(ship.DMd.Damage));
        add(static_cast<uint32_t>(ship.IsAlive()));
    }
    return sum;
}
