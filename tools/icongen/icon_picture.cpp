// icon_picture.cpp -- disc, rim and fighter composed at the render's size, box-filtered down to an icon size
#include "tools/icongen/icon_picture.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace {

// Both sizes are shares of the side, so the picture keeps its proportions at another render size.
// At a side of 1536 the disc ends at 660.48 pixels from the centre and the rim takes the outer
// 30.72 of them.
constexpr double kDiscRadius = 0.43;  // of the side
constexpr double kRimWidth = 0.02;
constexpr Rgba kRim{0.30, 0.78, 0.84, 1.0};

// Straight colours in, premultiplied out.
Rgba Over(const Rgba& top, const Rgba& below)
{
    // What is left of the lower layer after the top one has covered its share. Over a clear pixel
    // this is 0, so the result is the top layer alone.
    const double keep = (1.0 - top.a) * below.a;
    return {top.r * top.a + below.r * keep, top.g * top.a + below.g * keep, top.b * top.a + below.b * keep,
            top.a + keep};
}

unsigned char Byte(double value) { return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

}  // namespace

// The side comes from the sky's width and indexes both renders, which is why they must be square
// and equal in size.
IconPicture::IconPicture(const RenderTarget& sky, const RenderTarget& fighter)
    : m_side(sky.Width()), m_pixels(static_cast<size_t>(m_side) * m_side)
{
    const double centre = m_side / 2.0;
    const double radius = kDiscRadius * m_side;
    const double rimInside = radius - kRimWidth * m_side;
    for (int y = 0; y < m_side; ++y) {
        for (int x = 0; x < m_side; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            Rgba below;
            if (distance < rimInside) {
                const Rgba& s = sky.At(x, y);
                // Alpha is forced to 1 so that a spot the sky mesh did not cover turns black
                // instead of becoming a hole in the disc.
                below = {s.r, s.g, s.b, 1.0};
            } else if (distance < radius) {
                below = kRim;
            }
            const Rgba& ship = fighter.At(x, y);
            m_pixels[static_cast<size_t>(y) * m_side + x] = Over(ship, below);
        }
    }
}

bool IconPicture::SavePng(const std::string& path, int side) const
{
    if (!CanScaleTo(side)) {
        return false;
    }
    const int block = m_side / side;
    wxImage image(side, side);
    image.InitAlpha();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Rgba sum;
            for (int by = 0; by < block; ++by) {
                for (int bx = 0; bx < block; ++bx) {
                    const Rgba& p = m_pixels[static_cast<size_t>(y * block + by) * m_side + x * block + bx];
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            const double alpha = sum.a / (block * block);
            // Dividing by the summed alpha, not by the pixel count, keeps clear pixels from
            // darkening the edge. One opaque red pixel in a 2x2 block gives full red with alpha
            // 0.25, stored as 64. A wholly clear block takes the 0 branch and avoids a division by
            // zero.
            const double unpremultiply = sum.a > 0.0 ? 1.0 / sum.a : 0.0;
            image.SetRGB(x, y, Byte(sum.r * unpremultiply), Byte(sum.g * unpremultiply), Byte(sum.b * unpremultiply));
            image.SetAlpha(x, y, Byte(alpha));
        }
    }
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}
