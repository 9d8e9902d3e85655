// game_round.h -- one round without a window: the ships in play, the round's minutes, the pilots, the tick's
// sub-steps and the simulation's share of each frame; the game view and the arena both run it
#pragma once

#include "model/model.h"
#include "model/object_array.h"
#include "sim/fleet_size.h"
#include "sim/game_random.h"
#include "sim/random_draws.h"
#include "sim/replay_bytes.h"
#include "sim/round_time.h"
#include "sim/ship.h"

#include <climits>
#include <functional>

struct GameParameters;

// Who flies ship 0 (the New Game dialog's player kind).
constexpr int kHumanFliesShip0 = 0;
constexpr int kComputerFliesShip0 = 1;

class GameRound {
public:
    // The fleet made from the ship model, which must outlive the round. Until then the round has no ships.
    void CreateFleet(const Model& shipModel);

    // A death match's New Game: ships 0 .. shipCount-1 (kept within 1..kFleetSize) take part, scattered round
    // the origin, and the round lasts `minutes` (at least one) from now.
    void Restart(int shipCount, int minutes, int playerKind, RandomDraw draw);
    // Every New Game: the ships taking part take the tuning values, and the AI pilots start.
    void Tune(const GameParameters& params);

    // One tick of dt seconds: the round's minutes, then every ship taking part in sub-steps. When the minute
    // counted passes the round's length, the ships fly only the part of dt before the end, then the round ends
    // for them and onOver runs; nothing of the tick comes after it. Returns the tick's hits.
    int Tick(float dt, RandomDraw draw, const std::function<void()>& onOver);
    // The end for the ships: the AI pilots stop and every ship taking part lets go of its controls and trigger.
    void End();

    // The simulation's share of a frame for ship i, dt seconds after the last: its explosion or its sparks
    // play on, and a ship whose explosion has ended is placed anew. The view runs it as it draws each ship.
    void AdvanceEffects(unsigned i, float dt, RandomDraw draw);
    // How a frame turns the ships' pending motion into their matrices: in plain code, or on OpenGL's stack.
    using FleetMotion = void (*)(ObjectArray<Ship>& ships, unsigned count);
    // A whole frame for a program that draws nothing: every ship's pending motion (in plain code unless the
    // caller composes it as its frames do), then each ship's effects in ship order, as the view runs them.
    void FrameWithoutDrawing(float dt, RandomDraw draw, FleetMotion motion = nullptr);

    ObjectArray<Ship>& Ships() { return m_ships; }
    const ObjectArray<Ship>& Ships() const { return m_ships; }
    Ship& GetShip(unsigned i) { return *m_ships[i]; }
    // The ships taking part: the first ShipCount() of the fleet.
    unsigned ShipCount() const { return m_shipCount; }
    // ShipCount(), or fewer while the fleet is not made yet.
    unsigned TakingPartCount() const;
    int TimeLimit() const { return m_timeLimit; }
    int MinuteCount() const { return m_roundTime.minuteCount; }
    // Tick time counted since the round began: the minutes counted and the seconds since the last one.
    double Seconds() const { return m_roundTime.Seconds(); }
    // Until the first New Game, the start-up game runs without an end.
    bool HasStarted() const { return m_timeLimit != INT_MAX; }
    double SecondsLeft() const { return m_roundTime.SecondsLeft(m_timeLimit); }
    int PlayerKind() const { return m_playerKind; }
    int IsAiEnabled() const { return m_aiEnabled; }
    float ShipRadius() const { return m_shipRadius; }
    wxString Scores() const { return ScoreText(m_ships, m_shipCount); }

private:
    // A replay's keyframes keep and restore the whole round (sim/round_state.cpp).
    friend void WriteRoundState(const GameRound&, const GameRandomState&, ByteWriter&);
    friend bool ReadRoundState(ByteReader&, GameRound&, GameRandomState&);

    const Model* m_shipModel = nullptr;
    ObjectArray<Ship> m_ships;  // ship i has id i; ship 0 is the player's
    unsigned int m_shipCount = 4;
    // Set by each New Game; until the first one, the start-up game never runs out of time.
    int m_timeLimit = INT_MAX;
    RoundTime m_roundTime;  // the minute count and the seconds towards the next minute
    int m_playerKind = kHumanFliesShip0;
    int m_aiEnabled = 0;
    float m_shipRadius = 0.0f;
};
