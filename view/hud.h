// hud.h -- the heads-up display over the frame: time left, score, hull, guns and speed, whose cockpit, pause, mute
#pragma once

#include "view/cockpit_window.h"
#include "view/hud_layout.h"
#include "view/hud_texts.h"
#include "view/text_texture.h"

#include <array>
#include <vector>

class TuTFormArea;

// What the HUD shows of the view's camera ship and round, read through the view's public getters.
HudFacts ReadHudFacts(TuTFormArea& view);

// One line of the HUD as the last frame showed it: an empty box when it had no text, or no place to go.
struct HudShownLine {
    wxString text;
    PixelBox box;
};

// Kept inside the cockpit's window, near its edges, and off everything that must stay in sight there: the
// cockpit picture's panels and sight, and the radars. Each line is laid out from its measured size.
class Hud {
public:
    // The cockpit picture's cover, read when the scene is loaded; none is the whole view clear.
    void SetCockpit(CockpitCover cover);
    // Draws over the frame for the view's camera ship, on a view of width x height physical pixels. dt is the
    // frame time, which runs the flash of a hit. Leaves OpenGL's state as it found it.
    void Draw(TuTFormArea& view, int width, int height, float dt);

    // What the last Draw showed: every line, the hull's with its bar, and the bar alone.
    std::vector<HudShownLine> ShownLines() const;
    const PixelBox& HullBar() const { return m_hullBar; }

private:
    enum Line { kTime, kCockpit, kMuted, kHull, kGuns, kScore, kPlace, kHint, kPaused, kLineCount };

    // A line at the HUD's text height, or smaller when that would not fit the window's width.
    struct FittedText {
        TextTexture texture;
        wxString text;
        int height = 0;
        int maxWidth = 0;

        void Set(const wxString& newText, int newHeight, int newMaxWidth);
    };

    void SetTexts(const HudTexts& texts, int textHeight, int maxWidth);
    void BuildKeepClear(int width, int height);
    void LayOut(int width, int height, const PixelBox& window);
    void NoteHits(const HudFacts& facts, float dt);
    void DrawHullBar(const HudFacts& facts) const;
    void DrawTexts() const;

    CockpitCover m_cover;
    ViewFractions m_window;  // where the cockpit picture lets the scene through
    ViewFractions m_sight{0.0f, 0.0f, 0.0f, 0.0f};  // none until a picture shows one
    HudKeepClear m_keepClear;  // for the view's size when last drawn
    std::array<FittedText, kLineCount> m_lines;
    std::array<PixelBox, kLineCount> m_boxes;
    std::vector<int> m_laidFor;  // the sizes the boxes were laid out for
    PixelBox m_hullBar;
    int m_margin = 0;
    int m_gap = 1;
    int m_barWidth = 0;
    int m_flashShip = -1;  // the ship whose wear the flash follows
    float m_lastWear = 0.0f;
    float m_flashLeft = 0.0f;  // seconds of the flash still to show
};
