// arena_round.h -- a computer-only round with no window, run through the game's own simulation
#pragma once

#include "app/game_parameters.h"
#include "model/model.h"
#include "model/object_array.h"
#include "sim/random_draws.h"
#include "sim/game_round.h"
#include "sim/round_recorder.h"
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

// The game's round without its window, every ship flown by the AI pilot, with a frame whenever a sixtieth of
// a second of game time has passed, as the game's frames follow its ticks; it counts what each minute saw.
class ArenaRound {
public:
    ArenaRound(const Model& shipModel, const GameParameters& params, unsigned shipCount, int minutes,
               RandomDraw draw);

    // Before Start: the round is kept in `recorder` (which must outlive it), as the game keeps its rounds.
    void RecordInto(RoundRecorder* recorder, const SceneDigest& scene);
    // Before Start: frames compose the ships' motion this way (on OpenGL's stack, as the game's frames do,
    // where the caller has a context); in plain code until then.
    void ComposeMotionWith(GameRound::FleetMotion motion) { m_motion = motion; }
    // Before Start: ship 0 is flown by ApplyScriptedControls instead of the AI pilot.
    void FlyShipZeroByScript() { m_scripted = true; }

    // New Game: the scatter, the tuning values, the AI pilots on.
    void Start();
    // One tick of dt seconds; false once the round is over (the tick that ends it still counts its part).
    bool Tick(float dt);
    // The frame's share of the simulation, dt seconds after the previous frame.
    void Frame(float dt);
    // A tick, then a frame whenever a sixtieth of a second of game time has passed since the last one. False
    // once the round is over.
    bool Step(float dt);

    bool IsOver() const { return m_over; }
    unsigned ShipCount() const { return m_round.ShipCount(); }
    Ship& GetShip(unsigned i) { return m_round.GetShip(i); }
    // One entry per minute of the round begun so far.
    const std::vector<ArenaMinute>& Minutes() const { return m_minutes; }
    wxString Scores() const { return m_round.Scores(); }

private:
    int TotalKills() const;
    void CountDeaths();

    GameParameters m_params;
    unsigned m_shipCount;
    int m_minutesLong;
    RandomDraw m_draw;
    GameRound m_round;
    bool m_over = false;
    bool m_scripted = false;
    RoundRecorder* m_recorder = nullptr;
    SceneDigest m_scene;
    GameRound::FleetMotion m_motion = nullptr;
    double m_sinceFrame = 0.0;
    std::vector<char> m_wasAlive;
    std::vector<ArenaMinute> m_minutes;
};
