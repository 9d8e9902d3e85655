// hud_clear.cpp -- whether the HUD's lines keep off the cockpit's panels, its sight, the radars and each other
#include "tests/gui/hud_clear.h"

#include <gtest/gtest.h>

// Goes through the HUD's lines that have text and checks each box against the view's edges, the
// cockpit, the sight, the radars and the lines before it, then returns the boxes.
std::vector<PixelBox> ExpectBoxesClear(const Hud& hud, const CockpitOver& cockpit, const PixelBox& sight, int width,
                                       int height)
{
    // The top corners, a fifth of the view each way, with y counted upwards: at 800 x 600 they are
    // 160 x 120 and start at y = 480.
    const PixelBox radars[] = {{0, height - height / 5, width / 5, height / 5},
                               {width - width / 5, height - height / 5, width / 5, height / 5}};
    std::vector<PixelBox> shown;
    for (const HudShownLine& line : hud.ShownLines()) {
        if (line.text.empty()) {
            continue;
        }
        SCOPED_TRACE(line.text.utf8_string());
        const PixelBox& box = line.box;
        EXPECT_FALSE(box.IsEmpty()) << "the line has a place";
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height);
        EXPECT_EQ(cockpit.CountIn(box), 0) << "over the cockpit's panels";
        EXPECT_FALSE(box.Overlaps(sight)) << "over the sight";
        EXPECT_FALSE(box.Overlaps(radars[0]) || box.Overlaps(radars[1])) << "over a radar";
        // Comparing with the earlier lines alone covers each pair once.
        for (const PixelBox& other : shown) {
            EXPECT_FALSE(box.Overlaps(other)) << "over another line";
        }
        shown.push_back(box);
    }
    return shown;
}

