// hud.cpp -- the heads-up display over the frame: time left, score, hull, guns and speed, whose cockpit, pause, mute
#include "view/hud.h"

#include "view/radar_draw.h"
#include "view/tu_t_form_area.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int kTextHeightDivisor = 30;  // text a thirtieth of the cockpit window's height...
constexpr int kMinTextHeight = 10;      // ...but never too small to read
constexpr int kBarWidthDivisor = 6;     // the hull bar a sixth of the window's width
constexpr int kLeastGap = 2;            // between a line and its neighbours, and what it keeps clear of
constexpr float kFlashSeconds = 0.25f;

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kBacking{0.0f, 0.0f, 0.0f, kHudBackingAlpha};
constexpr Rgba kOutline{0.85f, 0.85f, 0.85f, 0.9f};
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

// A box of the view from fractions of it, rounded outwards.
PixelBox PixelsOf(const ViewFractions& fractions, int width, int height)
{
    const int left = static_cast<int>(std::floor(fractions.left * width));
    const int bottom = static_cast<int>(std::floor(fractions.bottom * height));
    return {left, bottom, static_cast<int>(std::ceil(fractions.right * width)) - left,
            static_cast<int>(std::ceil(fractions.top * height)) - bottom};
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
    if (const std::optional<double> cutShort = view.GetReplayCutShortAt()) {
        facts.replayCutShort = true;
        facts.replaySeconds = *cutShort;
    }
    if (view.IsWatching()) {
        const ReplayPlayer& player = view.GetReplayPlayer();
        facts.watching = true;
        // The tick that ends the round runs past its end.
        facts.replaySeconds = std::min(player.Seconds(), player.Length());
        facts.replayLength = player.Length();
        facts.replaySpeed = view.GetReplaySpeed();
        facts.replayDrifting = player.IsDrifting();
        facts.replayDrift = player.LastDrift();
    }
    return facts;
}

void Hud::SetCockpit(CockpitCover cover)
{
    m_cover = std::move(cover);
    m_window = FindClearWindow(m_cover);
    m_sight = FindSight(m_cover);
    m_keepClear = HudKeepClear();
    m_laidFor.clear();
}

void Hud::Draw(TuTFormArea& view, int width, int height, float dt)
{
    const HudFacts facts = ReadHudFacts(view);
    const PixelBox window = PixelsOf(m_window, width, height);
    const int textHeight =
        std::max(kMinTextHeight, window.height / kTextHeightDivisor) * view.GetHudSizePercent() / 100;
    m_margin = textHeight / 2;
    m_gap = std::max(kLeastGap, m_margin / 3);
    m_barWidth = window.width / kBarWidthDivisor;
    NoteHits(facts, dt);

    BeginPixelOverlay(width, height);
    // Inside the kept state: rendering a text binds its texture, and the scene draws untextured models
    // with no texture bound.
    SetTexts(MakeHudTexts(facts), textHeight, window.width - 2 * m_margin);
    LayOut(width, height, window);
    glDisable(GL_TEXTURE_2D);
    DrawHullBar(facts);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawTexts();
    EndPixelOverlay();
}

std::vector<HudShownLine> Hud::ShownLines() const
{
    std::vector<HudShownLine> lines;
    for (int i = 0; i < kLineCount; ++i) {
        lines.push_back({m_lines[i].text, m_boxes[i]});
    }
    return lines;
}

void Hud::FittedText::Set(const wxString& newText, int newHeight, int newMaxWidth)
{
    if (newText == text && newHeight == height && newMaxWidth == maxWidth) {
        return;
    }
    text = newText;
    height = newHeight;
    maxWidth = newMaxWidth;
    texture.Set(text, height);
    // The width grows about as the height: a step down to about where it fits, then a pixel at a time.
    for (int fitted = height; texture.Width() > maxWidth && fitted > kMinTextHeight;) {
        fitted = std::max(kMinTextHeight, std::min(fitted - 1, fitted * maxWidth / texture.Width()));
        texture.Set(text, fitted);
    }
}

void Hud::SetTexts(const HudTexts& texts, int textHeight, int maxWidth)
{
    const wxString* words[kLineCount] = {&texts.time,  &texts.cockpit, &texts.muted, &texts.hull,  &texts.guns,
                                         &texts.score, &texts.place,   &texts.hint,  &texts.paused};
    for (int i = 0; i < kLineCount; ++i) {
        // The hull's line holds its bar too.
        m_lines[i].Set(*words[i], textHeight, i == kHull ? maxWidth - m_barWidth - m_gap : maxWidth);
    }
}

void Hud::BuildKeepClear(int width, int height)
{
    m_keepClear = HudKeepClear(width, height);
    m_keepClear.AddCover(m_cover);
    m_keepClear.AddBox(PixelsOf(m_sight, width, height));
    m_keepClear.AddBox(RadarBox(RadarSide::Front, width, height));
    m_keepClear.AddBox(RadarBox(RadarSide::Rear, width, height));
    m_keepClear.Finish();
}

// Each line starts at its edge of the window and moves inwards, up from the bottom and down from the top, to the
// first place clear of what must stay in sight and of the lines laid before it; "Paused" starts in the middle
// and moves up off the sight.
void Hud::LayOut(int width, int height, const PixelBox& window)
{
    std::vector<int> sizes{width, height};
    for (const FittedText& line : m_lines) {
        sizes.push_back(line.texture.Width());
        sizes.push_back(line.texture.Height());
    }
    if (sizes == m_laidFor) {
        return;
    }
    m_laidFor = sizes;
    if (m_keepClear.Width() != width || m_keepClear.Height() != height) {
        BuildKeepClear(width, height);
    }
    HudLayout layout(m_keepClear, m_gap);
    const int left = window.x + m_margin, right = window.x + window.width - m_margin;
    const int bottom = window.y + m_margin, top = window.y + window.height - m_margin;
    const int centreX = window.x + window.width / 2;
    const auto w = [this](Line line) { return m_lines[line].texture.Width(); };
    const auto h = [this](Line line) { return m_lines[line].texture.Height(); };
    const auto place = [&](Line line, int x, int y, int lineWidth, int step) {
        m_boxes[line] = layout.Place(x, y, lineWidth, h(line), step);
    };
    // Where a line under `box`, or over it, starts: at the window's edge when `box` is not shown.
    const auto under = [&](Line above, Line line) {
        return (m_boxes[above].IsEmpty() ? top : m_boxes[above].y - m_gap) - h(line);
    };
    const auto over = [&](Line below) {
        const PixelBox& box = m_boxes[below];
        return box.IsEmpty() ? bottom : box.y + box.height + m_gap;
    };
    constexpr int kUp = 1, kDown = -1;
    place(kTime, centreX - w(kTime) / 2, top - h(kTime), w(kTime), kDown);
    place(kCockpit, centreX - w(kCockpit) / 2, under(kTime, kCockpit), w(kCockpit), kDown);
    place(kMuted, right - w(kMuted), top - h(kMuted), w(kMuted), kDown);
    place(kHull, left, bottom, w(kHull) > 0 ? m_barWidth + m_gap + w(kHull) : 0, kUp);
    place(kGuns, left, over(kHull), w(kGuns), kUp);
    place(kScore, right - w(kScore), bottom, w(kScore), kUp);
    place(kPlace, right - w(kPlace), over(kScore), w(kPlace), kUp);
    place(kHint, centreX - w(kHint) / 2, bottom, w(kHint), kUp);
    place(kPaused, centreX - w(kPaused) / 2, window.y + (window.height - h(kPaused)) / 2, w(kPaused), kUp);
    const PixelBox& hull = m_boxes[kHull];
    m_hullBar = hull.IsEmpty() ? PixelBox{} : PixelBox{hull.x, hull.y, m_barWidth, hull.height};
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

// The dark backing shows on a bright picture, its light outline on a dark one: the bar reads empty or full.
void Hud::DrawHullBar(const HudFacts& facts) const
{
    if (m_hullBar.IsEmpty()) {
        return;
    }
    const int x = m_hullBar.x, y = m_hullBar.y, width = m_hullBar.width, height = m_hullBar.height;
    const int line = std::max(1, height / 12);
    FillRect(x, y, width, height, kOutline);
    FillRect(x + line, y + line, width - 2 * line, height - 2 * line, kBacking);
    const int inset = line + std::max(1, height / 8);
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

void Hud::DrawTexts() const
{
    for (int i = 0; i < kLineCount; ++i) {
        const PixelBox& box = m_boxes[i];
        if (!box.IsEmpty()) {
            m_lines[i].texture.Draw(i == kHull ? box.x + m_barWidth + m_gap : box.x, box.y);
        }
    }
}
