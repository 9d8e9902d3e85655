// hud.cpp -- the heads-up display over the frame: time left, score, hull, guns and speed, whose cockpit, pause, mute
#include "view/hud.h"

#include "view/tu_t_form_area.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kTextHeightDivisor = 30;  // text a thirtieth of the cockpit window's height...
constexpr int kMinTextHeight = 10;      // ...but never too small to read
constexpr int kBarWidthDivisor = 6;     // the hull bar a sixth of the view's width
constexpr float kFlashSeconds = 0.25f;

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kBacking{0.0f, 0.0f, 0.0f, kHudBackingAlpha};
constexpr Rgba kHitFlash{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Rgba kDestroyed{0.9f, 0.1f, 0.1f, 0.9f};

Rgba WearColour(float wear)
{
    if (wear < 0.5f) {
        return {0.2f, 0.85f, 0.3f, 0.9f};
    }
    if (wear < 0.75f) {
        return {0.95f, 0.8f, 0.1f, 0.9f};
    }
    return {1.0f, 0.35f, 0.1f, 0.9f};
}

void FillRect(int x, int y, int width, int height, const Rgba& colour)
{
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_QUADS);
    glVertex2i(x, y);
    glVertex2i(x + width, y);
    glVertex2i(x + width, y + height);
    glVertex2i(x, y + height);
    glEnd();
}

RoundPhase PhaseOf(const TuTFormArea& view)
{
    if (view.IsRunning() == 0) {
        return RoundPhase::Over;
    }
    return view.HasRoundStarted() ? RoundPhase::Running : RoundPhase::NotStarted;
}

// Blending over the frame in pixel coordinates, with everything of the scene's state kept aside.
void BeginPixelOverlay(int width, int height)
{
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TEXTURE_BIT |
                 GL_CURRENT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void EndPixelOverlay()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

HudFacts ReadHudFacts(TuTFormArea& view)
{
    HudFacts facts;
    facts.phase = PhaseOf(view);
    facts.secondsLeft = view.GetSecondsLeft();
    facts.cameraShip = view.GetCameraShip();
    facts.humanFlies = view.IsHumanFlown(facts.cameraShip);
    facts.pilotsFly = view.IsAiEnabled() != 0;
    facts.takingPart = facts.cameraShip < static_cast<int>(view.GetShipCount());
    const Ship& ship = view.GetShip(facts.cameraShip);
    facts.kills = ship.GetKills();
    facts.deaths = ship.GetDeaths();
    facts.shipCount = static_cast<int>(view.GetShipCount());
    facts.place = 1;
    for (int i = 0; i < facts.shipCount; ++i) {
        if (view.GetShip(i).GetKills() > facts.kills) {
            ++facts.place;
        }
    }
    facts.hullWear = ship.GetHullWear();
    facts.alive = ship.IsAlive() != 0;
    facts.gunMode = ship.GetGunMode();
    const float fullThrottle = view.GetFullThrottle();
    facts.thrustFraction = fullThrottle > 0.0f ? ship.GetThrustInput() / fullThrottle : 0.0f;
    facts.paused = view.IsPaused();
    facts.muted = view.IsMuted();
    facts.keys = view.GetKeyBindings();
    if (view.IsWatching()) {
        const ReplayPlayer& player = view.GetReplayPlayer();
        facts.watching = true;
        facts.replaySeconds = player.Seconds();
        facts.replayLength = player.Length();
        facts.replaySpeed = view.GetReplaySpeed();
        facts.replayDrifting = player.IsDrifting();
        facts.replayDrift = player.LastDrift();
    }
    return facts;
}

void Hud::Draw(TuTFormArea& view, int width, int height, const PixelBox& window, float dt)
{
    const HudFacts facts = ReadHudFacts(view);
    const int textHeight =
        std::max(kMinTextHeight, window.height / kTextHeightDivisor) * view.GetHudSizePercent() / 100;
    m_margin = textHeight / 2;
    NoteHits(facts, dt);

    BeginPixelOverlay(width, height);
    // Inside the kept state: rendering a text binds its texture, and the scene draws untextured models
    // with no texture bound.
    SetTexts(MakeHudTexts(facts), textHeight);
    const int barWidth = window.width / kBarWidthDivisor;
    glDisable(GL_TEXTURE_2D);
    DrawHullBar(facts, window.x + m_margin, window.y + m_margin, barWidth, m_hull.Height());
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawTexts(window, barWidth);
    EndPixelOverlay();
}

void Hud::SetTexts(const HudTexts& texts, int textHeight)
{
    m_time.Set(texts.time, textHeight);
    m_cockpit.Set(texts.cockpit, textHeight);
    m_score.Set(texts.score, textHeight);
    m_place.Set(texts.place, textHeight);
    m_hull.Set(texts.hull, textHeight);
    m_guns.Set(texts.guns, textHeight);
    m_paused.Set(texts.paused, textHeight);
    m_muted.Set(texts.muted, textHeight);
    m_hint.Set(texts.hint, textHeight);
}

// A hit shows as a rise of the wear of the ship the camera rides; a new camera ship or a respawn is no hit.
void Hud::NoteHits(const HudFacts& facts, float dt)
{
    m_flashLeft = std::max(0.0f, m_flashLeft - dt);
    if (facts.cameraShip == m_flashShip && facts.hullWear > m_lastWear) {
        m_flashLeft = kFlashSeconds;
    }
    m_flashShip = facts.cameraShip;
    m_lastWear = facts.hullWear;
}

void Hud::DrawHullBar(const HudFacts& facts, int x, int y, int width, int height) const
{
    FillRect(x, y, width, height, kBacking);
    const int inset = std::max(1, height / 6);
    const int innerWidth = width - 2 * inset;
    const int innerHeight = height - 2 * inset;
    if (!facts.alive) {
        FillRect(x + inset, y + inset, innerWidth, innerHeight, kDestroyed);
        return;
    }
    const Rgba fill = m_flashLeft > 0.0f ? kHitFlash : WearColour(facts.hullWear);
    const int filled = static_cast<int>(facts.hullWear * innerWidth + 0.5f);
    FillRect(x + inset, y + inset, filled, innerHeight, fill);
}

void Hud::DrawTexts(const PixelBox& window, int barWidth) const
{
    const int gap = std::max(1, m_margin / 3);
    const int left = window.x + m_margin, right = window.x + window.width - m_margin;
    const int bottom = window.y + m_margin;
    const int centreX = window.x + window.width / 2;
    const int timeY = window.y + window.height - m_margin - m_time.Height();
    m_time.Draw(centreX - m_time.Width() / 2, timeY);
    m_cockpit.Draw(centreX - m_cockpit.Width() / 2, timeY - gap - m_cockpit.Height());

    m_hull.Draw(left + barWidth + gap, bottom);
    m_guns.Draw(left, bottom + m_hull.Height() + gap);

    m_score.Draw(right - m_score.Width(), bottom);
    m_place.Draw(right - m_place.Width(), bottom + m_score.Height() + gap);

    m_paused.Draw(centreX - m_paused.Width() / 2, window.y + (window.height - m_paused.Height()) / 2);
    m_muted.Draw(right - m_muted.Width(), timeY);
    m_hint.Draw(centreX - m_hint.Width() / 2, bottom);
}
