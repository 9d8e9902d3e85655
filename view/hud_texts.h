// hud_texts.h -- what the HUD says, worded from plain facts about the camera ship and the round
#pragma once

#include "view/key_bindings.h"

#include <wx/string.h>

enum class RoundPhase {
    NotStarted,  // the start-up game, before the first New Game
    Running,
    Over,
};

// Everything the HUD shows, read from the view; no rule of the game is decided from it.
struct HudFacts {
    RoundPhase phase = RoundPhase::NotStarted;
    double secondsLeft = 0.0;
    int cameraShip = 0;
    bool humanFlies = true;  // the camera ship is flown by the player
    bool pilotsFly = true;   // the computer pilots run (a round is on)
    bool takingPart = true;  // the camera ship takes part in the round
    int kills = 0;
    int deaths = 0;
    int place = 1;  // among the ships taking part, by kills; ships with as many kills share a place
    int shipCount = 1;
    float hullWear = 0.0f;  // 0 undamaged, 1 destroyed
    bool alive = true;
    int gunMode = 1;
    float thrustFraction = 1.0f;  // thrust input against full throttle
    bool paused = false;
    bool muted = false;
    // A replay being watched: its time and length, its speed, and whether it has drifted from the recording.
    bool watching = false;
    double replaySeconds = 0.0;
    double replayLength = 0.0;
    float replaySpeed = 1.0f;
    bool replayDrifting = false;
    float replayDrift = 0.0f;  // how far the last keyframe moved a ship back, in scene units
    // The replay watched stopped at replaySeconds, before its round ended: it was saved mid-round.
    bool replayCutShort = false;
    KeyBindings keys;          // in force, for the hints
};

// One text per place on the screen; an empty text is not shown.
struct HudTexts {
    wxString time;     // top centre
    wxString cockpit;  // below the time, when the camera rides a ship the player does not fly
    wxString score;    // bottom right
    wxString place;    // above the score
    wxString hull;     // beside the hull bar, bottom left
    wxString guns;     // above the hull bar
    wxString paused;   // the middle of the view
    wxString muted;    // top right
    wxString hint;     // bottom centre: the keys of a replay
};

HudTexts MakeHudTexts(const HudFacts& facts);

// Seconds as m:ss, rounded up so that a round shows its full length at its start and 0:00 only at its end.
wxString FormatTimeLeft(double seconds);

// Seconds as m:ss, rounded down: the time a replay has played.
wxString FormatClock(double seconds);

// 1st, 2nd, 3rd, 4th, ... 11th, 12th, 13th, ... 21st.
wxString Ordinal(int n);
