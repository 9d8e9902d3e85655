// hud_layout.cpp -- where the HUD's lines go: each from its place at an edge of the cockpit's window, moved in
// as far as it must to cover nothing that has to stay in sight, nor another line
#include "view/hud_layout.h"

#include <algorithm>

namespace {

// Covered texels, and those beside them: linear filtering draws a texel's alpha up to one texel away.
std::vector<unsigned char> GrownCover(const CockpitCover& cover)
{
    std::vector<unsigned char> grown(cover.alpha.size(), 0);
    for (int y = 0; y < cover.height; ++y) {
        for (int x = 0; x < cover.width; ++x) {
            if (!cover.Covers(x, y)) {
                continue;
            }
            // The clamps keep the 3 x 3 block inside the picture: a covered texel at (0, 0) marks
            // nothing beyond column 1 and row 1.
            for (int v = std::max(y - 1, 0); v <= std::min(y + 1, cover.height - 1); ++v) {
                for (int u = std::max(x - 1, 0); u <= std::min(x + 1, cover.width - 1); ++u) {
                    grown[static_cast<size_t>(v) * cover.width + u] = 1;
                }
            }
        }
    }
    return grown;
}

}  // namespace

// Negative sizes become 0. The closing Finish() builds an all-zero sum table, so IsClear can be
// asked before anything has been added.
HudKeepClear::HudKeepClear(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_kept(static_cast<size_t>(m_width) * m_height, 0)
{
    Finish();
}

// Marks are or-ed in, so covers and boxes add up in whatever order they come. The sums stay as
// they were until Finish() runs again.
void HudKeepClear::AddCover(const CockpitCover& cover)
{
    if (cover.alpha.empty()) {
        return;
    }
    const std::vector<unsigned char> grown = GrownCover(cover);
    for (int y = 0; y < m_height; ++y) {
        // Takes the texel under the pixel's centre. With 2 texel rows over 4 pixel rows, y = 1
        // gives 1.5 * 2 / 4 = 0.75, row 0, and y = 2 gives 1.25, row 1.
        const int v = std::min(static_cast<int>((y + 0.5) * cover.height / m_height), cover.height - 1);
        for (int x = 0; x < m_width; ++x) {
            const int u = std::min(static_cast<int>((x + 0.5) * cover.width / m_width), cover.width - 1);
            m_kept[At(x, y)] |= grown[static_cast<size_t>(v) * cover.width + u];
        }
    }
}

// The part of the box outside the view is dropped; a box without size marks nothing.
void HudKeepClear::AddBox(const PixelBox& box)
{
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, m_height); ++y) {
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, m_width); ++x) {
            m_kept[At(x, y)] = 1;
        }
    }
}

void HudKeepClear::Finish()
{
    const size_t row = static_cast<size_t>(m_width) + 1;
    // One row and one column more than the view: the zeros at index 0 let boxes at the left or
    // bottom edge be summed without a special case.
    m_sums.assign(row * (m_height + 1), 0);
    for (int y = 0; y < m_height; ++y) {
        const int* below = &m_sums[y * row];
        int* here = &m_sums[(y + 1) * row];
        for (int x = 0; x < m_width; ++x) {
            // below[x + 1] and here[x] both count the pixels under below[x], so that is taken off
            // once.
            here[x + 1] = m_kept[At(x, y)] + below[x + 1] + here[x] - below[x];
        }
    }
}

bool HudKeepClear::IsClear(const PixelBox& box) const
{
    // This also keeps the lookups below inside the table. A box that ends exactly at the view's
    // edge passes.
    if (box.x < 0 || box.y < 0 || box.x + box.width > m_width || box.y + box.height > m_height) {
        return false;
    }
    const int row = m_width + 1;
    const auto sum = [&](int x, int y) { return m_sums[static_cast<size_t>(y) * row + x]; };
    const int right = box.x + box.width, top = box.y + box.height;
    // With one kept pixel at (2, 1), the box {1, 1, 2, 1} gives sum(3, 2) - sum(1, 2) - sum(3, 1)
    // + sum(1, 1) = 1 - 0 - 0 + 0, so it is not clear.
    return sum(right, top) - sum(box.x, top) - sum(right, box.y) + sum(box.x, box.y) == 0;
}

PixelBox HudLayout::Place(int x, int y, int width, int height, int stepY)
{
    if (width <= 0 || height <= 0) {
        return {};
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A line
    // wider than the view starts at 0 and is then refused by IsClear.
    x = std::clamp(x, 0, std::max(m_keep.Width() - width, 0));
    y = std::clamp(y, 0, std::max(m_keep.Height() - height, 0));
    // stepY must not be 0, or a blocked box would be tried for ever.
    for (PixelBox box{x, y, width, height}; box.y >= 0 && box.y + height <= m_keep.Height(); box.y += stepY) {
        if (IsClear(box)) {
            // Stored without its gap, since each later line brings its own. Lines placed first
            // therefore have first choice of room.
            m_laid.push_back(box);
            return box;
        }
    }
    return {};
}

bool HudLayout::IsClear(const PixelBox& box) const
{
    // The gap round the box may run off the view; the box itself may not.
    const PixelBox around{box.x - m_gap, box.y - m_gap, box.width + 2 * m_gap, box.height + 2 * m_gap};
    // With a gap of 4, a box at x = 1 of width 10 reaches from -3 to 15; what is tested runs from
    // 0 to 15.
    const int left = std::max(around.x, 0), bottom = std::max(around.y, 0);
    const PixelBox inView{left, bottom, std::min(around.x + around.width, m_keep.Width()) - left,
                          std::min(around.y + around.height, m_keep.Height()) - bottom};
    if (!m_keep.IsClear(box) || !m_keep.IsClear(inView)) {
        return false;
    }
    // The grown box is compared, so the gap also holds between two lines.
    return std::none_of(m_laid.begin(), m_laid.end(), [&around](const PixelBox& laid) { return laid.Overlaps(around); });
}
