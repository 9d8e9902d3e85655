// arena_round.h -- a computer-only round with no window, run through the game's own simulation
#pragma once

#include "app/game_parameters.h"
#include "model/model.h"
#include "model/object_array.h"
#include "sim/random_draws.h"
#include "sim/round_time.h"
#include "sim/ship.h"

#include <vector>

// The arena draws nothing: the ship model is loaded for its solids, guns and sphere, without its pictures.
class NoPicturesHost : public ModelLoadHost {
public:
    void LoadPicture(const wxString&, int, unsigned int&) override {}
    void ReportOpenFailed(const wxString&) override {}
};

// What one simulated minute of a round saw.
struct ArenaMinute {
    int kills = 0;
    int deaths = 0;
    int hits = 0;
};

// The view's round without its window: the same ships made from the ship model, the New Game scatter and
// tuning, the tick with its minute count, and the frame's share of the simulation with plain-code motion.
// Every ship is flown by the AI pilot.
class ArenaRound {
public:
    ArenaRound(const Model& shipModel, const GameParameters& params, unsigned shipCount, int minutes,
               RandomDraw draw);

    // New Game: the scatter, the tuning values, the AI pilots on.
    void Start();
    // One tick of dt seconds; false, with nothing done, once the round is over.
    bool Tick(float dt);
    // The frame's share of the simulation, dt seconds after the previous frame.
    void Frame(float dt);
    // A tick, then a frame whenever a sixtieth of a second of game time has passed since the last one, as the
    // game's frames follow its ticks. False once the round is over.
    bool Step(float dt);

    bool IsOver() const { return m_over; }
    unsigned ShipCount() const { return m_shipCount; }
    Ship& GetShip(unsigned i) { return *m_ships[i]; }
    // One entry per minute of the round begun so far.
    const std::vector<ArenaMinute>& Minutes() const { return m_minutes; }
    wxString Scores() const { return ScoreText(m_ships, m_shipCount); }

private:
    void CountDeaths();

    const Model& m_shipModel;
    GameParameters m_params;
    unsigned m_shipCount;
    int m_timeLimit;
    RandomDraw m_draw;
    float m_shipRadius;
    ObjectArray<Ship> m_ships;
    RoundTime m_roundTime;
    int m_aiEnabled = 0;
    bool m_over = false;
    double m_sinceFrame = 0.0;
    std::vector<char> m_wasAlive;
    std::vector<ArenaMinute> m_minutes;
};
