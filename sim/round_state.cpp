// round_state.cpp -- the whole simulation state of a round as bytes: a replay's keyframes, and its checksums
#include "sim/round_state.h"

#include "sim/battle_tick.h"
#include "sim/game_round.h"
#include "sim/tuning_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Turns a round's state into bytes and back, and sums up its ships for checkpoints. The Visit
// templates go through a ship's values in one fixed order; given a StateWriter they write them,
// given a StateReader they read and bound them, so the two directions share one layout. The head
// has no such template: WriteRoundState and ReadHead each spell it out and must change together.
// Reading goes over the bytes twice, first to check and then to fill the round. The checksum is
// apart from all this and covers fewer values.
constexpr int kNoTarget = -1;
// About half of what an int holds, so a count read at this bound can grow by as much again before
// it overflows.
constexpr int kMaxCount = 1 << 30;
// Bounds of a whole number that any value keeps safe: the rules only compare it or switch on it.
constexpr int kAnyInt = std::numeric_limits<int>::min();
// Kills, deaths, damage and hit counts stay far from overflowing it.
constexpr int kAnyIntTop = std::numeric_limits<int>::max();

// Writes each value a visit names.
class StateWriter {
public:
    // The member functions match StateReader's in name and arguments, because the Visit templates
    // call either class. Bounds are ignored here.
    StateWriter(ByteWriter& out, const ObjectArray<Ship>& ships) : m_out(out), m_ships(ships) {}
    void Value(const char*, const float& v) { m_out.Float(v); }
    void Any(const char*, const float& v) { m_out.Float(v); }
    // A negative number goes out as its 32 bits, -1 as 0xFFFFFFFF, and the reader casts them back.
    void Value(const char*, const int& v, int, int) { m_out.U32(static_cast<uint32_t>(v)); }
    void Value(const char*, const uint32_t& v) { m_out.U32(v); }
    // A pointer means nothing in a file, so the target is written as its index in the fleet. The
    // search covers the whole fleet, not just the ships taking part, and a target not found there
    // is written as kNoTarget.
    void Target(Ship* const& target, int)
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

// Reads each value a visit names. The first value the game cannot make fails the reader and is named.
class StateReader {
public:
    // shipCount is the number of ships in the state being read, which limits the targets. `why` is
    // the caller's and must outlive the reader.
    StateReader(ByteReader& in, ObjectArray<Ship>* ships, unsigned shipCount, std::string& why)
        : m_in(in), m_ships(ships), m_shipCount(shipCount), m_why(why) {}
    void Value(const char* name, float& v)
    {
        // The value is stored even when it is refused, so callers must look at the reader's Ok()
        // before they rely on it.
        v = m_in.Float();
        if (m_in.Ok() && !std::isfinite(v)) {
            Refuse(name, "is not a finite number");
        }
    }
    void Any(const char*, float& v) { v = m_in.Float(); }
    void Value(const char* name, int& v, int lo, int hi)
    {
        const auto read = static_cast<int32_t>(m_in.U32());
        if (m_in.Ok() && (read < lo || read > hi)) {
            Refuse(name, "is " + std::to_string(read) + ", outside " + std::to_string(lo) + " to " +
                             std::to_string(hi));
        }
        // The clamp holds even after a refusal or past the end of the bytes, so what is computed
        // from the value before the failure is noticed, such as a loop's count, stays within
        // bounds.
        v = std::clamp(read, lo, hi);
    }
    void Value(const char*, uint32_t& v) { v = m_in.U32(); }
    // A pilot with a target aims at a ship taking part; a dropped target may still name any ship of the fleet,
    // left from a bigger round before.
    void Target(Ship*& target, int hasTarget)
    {
        const auto index = static_cast<int32_t>(m_in.U32());
        const int32_t first = hasTarget ? 0 : kNoTarget;
        // With 8 ships taking part, a pilot with a target may name 0 to 7; one without may name -1
        // up to the last ship of the fleet.
        const int32_t last = static_cast<int32_t>(hasTarget ? m_shipCount : kFleetSize) - 1;
        if (m_in.Ok() && (index < first || index > last)) {
            Refuse("target", "is ship " + std::to_string(index) + ", outside " + std::to_string(first) + " to " +
                                 std::to_string(last));
            return;
        }
        if (m_ships != nullptr) {
            // The index becomes a pointer into the fleet being filled, so that fleet must already
            // have a ship at each index the check lets through.
            target = index == kNoTarget ? nullptr : (*m_ships)[static_cast<size_t>(index)].get();
        }
    }
    // Which ship the values now read belong to, for the message.
    void AtShip(int ship) { m_ship = ship; }
    // Only the first refusal is described: the message is set while the reader is still Ok, and
    // Fail then shuts out later ones. Failing first would lose the message.
    void Refuse(const std::string& name, const std::string& what)
    {
        if (m_in.Ok()) {
            m_why = (m_ship >= 0 ? "ship " + std::to_string(m_ship) + "'s " : std::string()) + name + " " + what;
        }
        m_in.Fail();
    }

private:
    ByteReader& m_in;
    ObjectArray<Ship>* m_ships;  // null while only checking
    unsigned m_shipCount;
    std::string& m_why;
    int m_ship = -1;
};

// Places, directions and motion: the game places a ship whose flight is not finite anew, and draws the rest, so
// any bits are a state it can be in.
template <class V, class Io>
void VisitVec(const char* name, V& v, Io& io)
{
    io.Any(name, v.x);
    io.Any(name, v.y);
    io.Any(name, v.z);
}

// A is deduced as const when writing and as non-const when reading, so one template serves both.
// The elements share one name, so a message does not tell which of them was refused.
template <class A, class Io>
void VisitAnyFloats(const char* name, A& values, Io& io)
{
    for (auto& v : values) {
        io.Any(name, v);
    }
}

// Tuning and clocks: always finite in the game, and they steer how long a tick takes.
template <class A, class Io>
void VisitFloats(const char* name, A& values, Io& io)
{
    for (auto& v : values) {
        io.Value(name, v);
    }
}

// The bytes carry no names or lengths, so the order of these lines is the format. Moving, adding
// or dropping one changes how existing recordings read.
template <class L, class Io>
void VisitLaser(L& laser, Io& io)
{
    io.Value("laser mode", laser.mode, kAnyInt, kAnyIntTop);
    io.Value("laser lifetime", laser.lifetime);
    VisitVec("laser pos", laser.pos, io);
    VisitVec("laser prevPos", laser.prevPos, io);
    VisitVec("laser drawnPos", laser.drawnPos, io);
    VisitVec("laser vel", laser.vel, io);
    io.Value("laser drag", laser.drag);
    io.Value("laser speed", laser.speed);
    VisitAnyFloats("laser matrix.m", laser.matrix.m, io);
    VisitVec("laser segment.start", laser.segment.start, io);
    VisitVec("laser segment.startColour", laser.segment.startColour, io);
    VisitVec("laser segment.end", laser.segment.end, io);
    VisitVec("laser segment.endColour", laser.segment.endColour, io);
    VisitVec("laser launchDir", laser.launchDir, io);
    io.Value("laser life", laser.life);
}

template <class S, class Io>
void VisitPilot(S& ship, Io& io)
{
    io.Value("hasTarget", ship.hasTarget, 0, 1);
    // hasTarget must be visited first: when reading, the flag passed here is the one just read,
    // and it decides which indices are allowed.
    io.Target(ship.target, ship.hasTarget);
    io.Value("cmdAI", ship.cmdAI, 0, kAiBreakOffTooClose);
    io.Value("frameCount", ship.frameCount, 0, 999);
    io.Value("phase4", ship.phase4, 0, 3);
    io.Value("modeTol", ship.modeTol, kAnyInt, kAnyIntTop);
    io.Value("modeAnt", ship.modeAnt, kAnyInt, kAnyIntTop);
    io.Value("modeReact", ship.modeReact, kAnyInt, kAnyIntTop);
    VisitFloats("tolVal", ship.tolVal, io);
    io.Value("tol", ship.tol);
    VisitFloats("antVal", ship.antVal, io);
    io.Value("ant", ship.ant);
    VisitFloats("reactVal", ship.reactVal, io);
    io.Value("react", ship.react);
    io.Value("AId.ev_rand", ship.AId.ev_rand);
    io.Value("AId.chase_time", ship.AId.chase_time);
    io.Value("AId.fire_ok", ship.AId.fire_ok, 0, 1);
    io.Value("AId.ev_time", ship.AId.ev_time);
    io.Value("AId.lead_time", ship.AId.lead_time);
    // This is an index, so its top is one below the count.
    io.Value("AId.ev_pidx", ship.AId.ev_pidx, 0, kDirectionCount - 1);
    io.Value("AId.ev_int", ship.AId.ev_int, 0, kMaxCount);
    VisitVec("AId.target_last", ship.AId.target_last, io);
    // The distance comes from places that may hold any bits, so it is not required to be finite
    // either.
    io.Any("AId.target_dist", ship.AId.target_dist);
    VisitVec("AId.lead", ship.AId.lead, io);
    io.Value("aiStateInit", ship.aiStateInit, 0, 1);
    io.Value("aiLastCmd", ship.aiLastCmd, 0, kAiBreakOffTooClose);
    io.Any("aiPrevA", ship.aiPrevA);
    io.Any("aiPrevB", ship.aiPrevB);
}

template <class S, class Io>
void VisitDamage(S& ship, Io& io)
{
    // Damage is the one count here that may be negative, so its range runs both ways from zero.
    io.Value("DMd.Damage", ship.DMd.Damage, -kMaxCount, kMaxCount);
    io.Value("DMd.hitCount", ship.DMd.hitCount, 0, kMaxCount);
    io.Value("DMd.hitWindow", ship.DMd.hitWindow);
    io.Value("DMd.deathThreshold", ship.DMd.deathThreshold, kAnyInt, kAnyIntTop);
    io.Value("DMd.alive", ship.DMd.alive, 0, 1);
    io.Value("DMd.deathTimer", ship.DMd.deathTimer);
    io.Value("DMd.explosionAge", ship.DMd.explosionAge);
    io.Value("DMd.exploding", ship.DMd.exploding, 0, 1);
    io.Value("DMd.hullVisible", ship.DMd.hullVisible, 0, 1);
}

// Values that are only checked for being finite, or for nothing, go through Value or Any; those
// that select a case, count or flag something also carry bounds. A new field that affects the
// simulation belongs here, or a round resumed from a keyframe would start with a stale value.
template <class S, class Io>
void VisitShip(S& ship, Io& io)
{
    io.Value("kills", ship.kills, 0, kMaxCount);
    io.Value("deaths", ship.deaths, 0, kMaxCount);
    VisitFloats("limit_u", ship.limit_u, io);
    // The guns are all visited whatever gunCount says, as that is read only further down.
    for (auto& gun : ship.guns) {
        VisitVec("gun position", gun.position, io);
        VisitVec("gun direction", gun.direction, io);
        io.Value("gun spare", gun.spare);
    }
    VisitFloats("modeDelay", ship.modeDelay, io);
    io.Value("gunCount", ship.gunCount, 0, kMaxGunMounts);
    io.Value("trigger", ship.trigger, 0, 1);
    VisitAnyFloats("RadarVec", ship.RadarVec, io);
    io.Value("steerActive", ship.steerActive, 0, 1);
    io.Value("steerTimer", ship.steerTimer);
    io.Value("gunMode", ship.gunMode, kAnyInt, kAnyIntTop);
    io.Value("gunModeChoices", ship.gunModeChoices);
    io.Value("boundRadius", ship.boundRadius);
    VisitVec("boundCentre", ship.boundCentre, io);
    VisitPilot(ship, io);
    VisitDamage(ship, io);
    VisitAnyFloats("u", ship.u, io);
    VisitAnyFloats("q", ship.q, io);
    VisitAnyFloats("q_drawn", ship.q_drawn, io);
    VisitAnyFloats("dq", ship.dq, io);
    VisitFloats("b", ship.b, io);
    VisitFloats("lb", ship.lb, io);
    VisitFloats("hb", ship.hb, io);
    io.Value("shotTimer", ship.shotTimer);
    io.Value("laserSpeed", ship.laserSpeed);
    io.Value("mass", ship.mass);
    VisitAnyFloats("maty.m", ship.maty.m, io);
    for (auto& laser : ship.lasers) {
        VisitLaser(laser, io);
    }
    for (auto& spark : ship.sparks) {
        VisitVec("spark pos", spark->pos, io);
        io.Value("spark age", spark->age);
        io.Value("spark active", spark->active, 0, 1);
    }
}

// The whole numbers that lead the state, in the order they are stored. They are int so that
// StateReader can bound each one; the clock and the random sequence are handed back separately.
struct RoundHead {
    int shipCount = 0;
    int timeLimit = 0;
    int minuteCount = 0;
    int playerKind = 0;
    int aiEnabled = 0;
};

// Reads in the order WriteRoundState writes. The outputs are filled as it goes, so after a false
// return they may hold part of a bad record.
bool ReadHead(ByteReader& in, RoundHead& head, double& seconds, GameRandomState& random, std::string& why)
{
    // The head names no targets, so this reader needs neither a fleet nor a ship count.
    StateReader io(in, nullptr, 0, why);
    io.Value("ship count", head.shipCount, 1, kFleetSize);
    io.Value("round length in minutes", head.timeLimit, 1, kLongestRoundMinutes);
    // The top depends on the length just read, which the clamp keeps in range: a round of 5
    // minutes allows 1 to 6.
    io.Value("minute count", head.minuteCount, 1, head.timeLimit + 1);
    io.Value("player kind", head.playerKind, kAnyInt, kAnyIntTop);
    io.Value("AI flag", head.aiEnabled, 0, 1);
    seconds = DoubleFromBits(in.U64());
    // A clock the ticks cannot have counted to would never reach its next second.
    if (in.Ok() && !(seconds >= 0.0 && seconds <= RoundTime::kSecondsPerMinute + kLongestTickSeconds)) {
        io.Refuse("round clock", "is " + std::to_string(seconds) + " s into its minute");
    }
    for (uint32_t& word : random.ring) {
        word = in.U32();
    }
    random.next = in.U32();
    // A place equal to kLag is already one too far.
    if (in.Ok() && random.next >= static_cast<uint32_t>(GameRandomState::kLag)) {
        io.Refuse("random sequence", "is at a place it does not have");
    }
    return in.Ok();
}

// The rules a ship's values keep together: a mass its damping can fly with, and each axis damped by its
// released or held value.
void CheckShipTuning(const Ship& ship, StateReader& io)
{
    if (!IsUsableMass(ship.mass, ship.StrongestDamping())) {
        io.Refuse("mass", "is " + std::to_string(ship.mass) + ", lighter than its damping can fly with");
    }
    for (int k = 0; k < kControlAxes; ++k) {
        // With a released damping of 2 and a held one of 5, only 2 and 5 pass. Bits are compared
        // because the value in use must be an exact copy of one of them.
        if (FloatBits(ship.b[k]) != FloatBits(ship.lb[k]) && FloatBits(ship.b[k]) != FloatBits(ship.hb[k])) {
            io.Refuse("b", "is neither its released nor its held damping");
        }
    }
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
    // The reader loops over the ship count written at the start, so TakingPartCount must agree
    // with m_shipCount or the ships would not line up.
    for (unsigned i = 0; i < round.TakingPartCount(); ++i) {
        // The cast makes S a const Ship, so that a visit cannot change the round while writing it.
        VisitShip(static_cast<const Ship&>(*round.m_ships[i]), io);
    }
}

// The facts are reset once the head has been read and filled from then on, so they are to be used
// only when this returns true.
bool CheckRoundState(ByteReader& in, RoundStateFacts& facts, std::string& why)
{
    RoundHead head;
    double seconds = 0.0;
    GameRandomState random;
    if (!ReadHead(in, head, seconds, random, why)) {
        return false;
    }
    facts = RoundStateFacts{};
    facts.shipCount = static_cast<unsigned>(head.shipCount);
    facts.timeLimit = head.timeLimit;
    facts.time = RoundTime{head.minuteCount, seconds};
    // Starting from the damping time that goes with the longest step means that slower ships
    // cannot raise it; the loop can only lower it.
    float shortestDamping = kMaxShipStepSeconds * kStepsPerDampingTime;
    // Into a scratch ship, read and dropped.
    Ship scratch(0);
    StateReader checker(in, nullptr, facts.shipCount, why);
    for (int i = 0; i < head.shipCount && in.Ok(); ++i) {
        checker.AtShip(i);
        // One scratch ship serves for all of them, as each visit overwrites what the last one
        // read. Its target is left alone, because this reader has no fleet.
        VisitShip(scratch, checker);
        CheckShipTuning(scratch, checker);
        shortestDamping = std::min(shortestDamping, scratch.DampingTime());
        // Ship 0's damping tables are copied now, before the next ship is read over them.
        if (i == 0) {
            std::copy(std::begin(scratch.lb), std::end(scratch.lb), std::begin(facts.lb));
            std::copy(std::begin(scratch.hb), std::end(scratch.hb), std::begin(facts.hb));
        }
    }
    facts.stepSeconds = StepSecondsFor(shortestDamping);
    // A state that is too short has already failed the reader; this catches one that is too long.
    if (in.Ok() && !in.AtEnd()) {
        why = "the state goes on past its last ship";
        in.Fail();
    }
    return in.Ok();
}

bool ReadRoundState(ByteReader& in, GameRound& round, GameRandomState& random)
{
    // A first pass checks every bound, so that a bad record changes nothing.
    ByteReader check = in;
    RoundStateFacts facts;
    std::string why;
    // The full fleet is required, not just the ships taking part, because a dropped target may
    // name any index below kFleetSize.
    if (!CheckRoundState(check, facts, why) || round.m_ships.size() < kFleetSize) {
        in.Fail();
        return false;
    }
    RoundHead head;
    double seconds = 0.0;
    // The result can be ignored, as the same bytes have just passed the check. `random` is first
    // written here, so a refused record leaves the caller's sequence alone.
    ReadHead(in, head, seconds, random, why);
    const auto count = static_cast<unsigned>(head.shipCount);
    round.m_shipCount = count;
    round.m_timeLimit = head.timeLimit;
    round.m_roundTime = RoundTime{head.minuteCount, seconds};
    round.m_playerKind = head.playerKind;
    round.m_aiEnabled = head.aiEnabled;
    // This reader is given the round's own fleet, so targets become pointers to its ships.
    StateReader io(in, &round.m_ships, count, why);
    // Ships past the count keep whatever they held.
    for (unsigned i = 0; i < count; ++i) {
        VisitShip(*round.m_ships[i], io);
    }
    return in.Ok();
}

// The recorder and the player must both use this same sum, so a change to what it covers makes
// existing checkpoints miss. Guns, lasers and the random sequence are left out: a difference there
// shows only once it reaches a ship's matrix, score, damage or life.
uint64_t ShipStateChecksum(const GameRound& round)
{
    // Over the values' bits, each word's bytes lowest first.
    uint64_t sum = kFnv1aStart;
    const auto add = [&sum](uint32_t word) {
        // Shifting the bytes out gives the same sum whatever the machine's byte order: 0x01020304
        // is added as 4, 3, 2, 1.
        const uint8_t bytes[] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                 static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
        // Each word starts from the sum so far, so the order of ships and values counts as well.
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
