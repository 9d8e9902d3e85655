// hud_layout.h -- where the HUD's lines go: each from its place at an edge of the cockpit's window, moved in
// as far as it must to cover nothing that has to stay in sight, nor another line
#pragma once

#include "view/cockpit_window.h"
#include "view/pixel_box.h"

#include <cstddef>
#include <vector>

// The pixels of a view that the HUD must leave in sight: the cockpit picture's panels and sight, the radars.
class HudKeepClear {
public:
    HudKeepClear() = default;
    // Nothing is kept yet in a view of width x height.
    HudKeepClear(int width, int height);

    // Every pixel that the cover's filtered texture may draw: where the texel under it, or one beside that, is
    // covered.
    void AddCover(const CockpitCover& cover);
    void AddBox(const PixelBox& box);
    // Counts the marks up; IsClear answers from here until the next Add.
    void Finish();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The box lies in the view and covers no kept pixel.
    bool IsClear(const PixelBox& box) const;

private:
    size_t At(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }

    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_kept;
    std::vector<int> m_sums;  // kept pixels below and left of each corner, (width + 1) x (height + 1)
};

// Lays lines one after another, each `gap` pixels clear of what is kept and of the lines laid before it.
class HudLayout {
public:
    HudLayout(const HudKeepClear& keep, int gap) : m_keep(keep), m_gap(gap) {}

    // A box of width x height at (x, y), or moved up (stepY 1) or down (-1) a pixel at a time to the first
    // place that is clear. An empty box when it has no size or no such place is in the view.
    PixelBox Place(int x, int y, int width, int height, int stepY);

private:
    bool IsClear(const PixelBox& box) const;

    const HudKeepClear& m_keep;
    int m_gap;
    std::vector<PixelBox> m_laid;
};
