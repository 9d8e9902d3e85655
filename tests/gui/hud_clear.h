// hud_clear.h -- whether the HUD's lines keep off the cockpit's panels, its sight, the radars and each other
#pragma once

#include "model/picture.h"
#include "view/hud.h"
#include "view/pixel_box.h"

#include <algorithm>
#include <vector>

// Where the cockpit picture is drawn over a view of width x height: the alpha of the companion picture's texel
// nearest each pixel, as the overlay stretches it, top row at the top.
class CockpitOver {
public:
    CockpitOver(const PicturePixels& alpha, int width, int height) : m_width(width), m_height(height)
    {
        for (int y = 0; y < height; ++y) {
            const int row = std::min(static_cast<int>((height - 1 - y + 0.5) * alpha.height / height), alpha.height - 1);
            for (int x = 0; x < width; ++x) {
                const int column = std::min(static_cast<int>((x + 0.5) * alpha.width / width), alpha.width - 1);
                m_drawn.push_back(alpha.rgb[(static_cast<size_t>(row) * alpha.width + column) * 3] > 127);
            }
        }
    }

    int CountIn(const PixelBox& box) const
    {
        int count = 0;
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, m_height); ++y) {
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, m_width); ++x) {
                count += m_drawn[static_cast<size_t>(y) * m_width + x] ? 1 : 0;
            }
        }
        return count;
    }

    // The box round what the picture draws in the middle third of the view: the sight.
    PixelBox Sight() const
    {
        int left = m_width, bottom = m_height, right = -1, top = -1;
        for (int y = m_height / 3; y < 2 * m_height / 3; ++y) {
            for (int x = m_width / 3; x < 2 * m_width / 3; ++x) {
                if (m_drawn[static_cast<size_t>(y) * m_width + x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        }
        return {left, bottom, right + 1 - left, top + 1 - bottom};
    }

private:
    int m_width, m_height;
    std::vector<bool> m_drawn;
};

// Every line shown has a place inside the view, clear of the cockpit's panels, its sight, the radars and the other
// lines (each a test failure when not); returns their boxes.
std::vector<PixelBox> ExpectBoxesClear(const Hud& hud, const CockpitOver& cockpit, const PixelBox& sight, int width,
                                       int height);
