// hud.h -- the heads-up display over the frame: time left, score, hull, guns and speed, whose cockpit, pause, mute
#pragma once

#include "view/hud_texts.h"
#include "view/text_texture.h"

class TuTFormArea;

// What the HUD shows of the view's camera ship and round, read through the view's public getters.
HudFacts ReadHudFacts(TuTFormArea& view);

// A rectangle of the view in physical pixels, from its bottom left.
struct PixelBox {
    int x, y, width, height;
};

// Kept to the edges and corners of the cockpit's window, so that its centre stays clear and nothing the
// cockpit picture draws is covered; only "Paused" sits in the middle.
class Hud {
public:
    // Draws over the frame for the view's camera ship, on a view of width x height physical pixels, inside
    // `window`. dt is the frame time, which runs the flash of a hit. Leaves OpenGL's state as it found it.
    void Draw(TuTFormArea& view, int width, int height, const PixelBox& window, float dt);

private:
    void SetTexts(const HudTexts& texts, int textHeight);
    void NoteHits(const HudFacts& facts, float dt);
    void DrawHullBar(const HudFacts& facts, int x, int y, int width, int height) const;
    void DrawTexts(const PixelBox& window, int barWidth) const;

    TextTexture m_time;
    TextTexture m_cockpit;
    TextTexture m_score;
    TextTexture m_place;
    TextTexture m_hull;
    TextTexture m_guns;
    TextTexture m_paused;
    TextTexture m_muted;
    TextTexture m_hint;
    int m_margin = 0;
    int m_flashShip = -1;  // the ship whose wear the flash follows
    float m_lastWear = 0.0f;
    float m_flashLeft = 0.0f;  // seconds of the flash still to show
};
