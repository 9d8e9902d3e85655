// canvas.cpp -- coverage from signed distances (half a pixel of soft edge) and JPEG output
#include "canvas.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace {

// Distances are negative inside a shape. Half a pixel inside gives 1, on the outline 0.5, and half
// a pixel outside 0.
double EdgeCoverage(double signedDistance) { return std::clamp(0.5 - signedDistance, 0.0, 1.0); }

// Glows can push a channel above 1, so the clamp comes before the conversion to a byte.
unsigned char ToByte(double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

double SegmentDistance(Point2 p, Point2 a, Point2 b)
{
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double lengthSquared = abx * abx + aby * aby;
    // t is the place along the segment nearest to p, with 0 at a and 1 at b. Clamping it makes
    // distances beyond an end run to that end, which rounds the ends of lines. A segment of no
    // length is treated as a point.
    double t = lengthSquared > 0.0 ? ((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * abx), p.y - (a.y + t * aby));
}

bool InsidePolygon(const std::vector<Point2>& corners, double x, double y)
{
    // Each edge crossed to the right of the point flips the answer, so an odd number means inside.
    // The loop's j trails i by one and starts at the last corner, which closes the outline.
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point2& a = corners[i];
        const Point2& b = corners[j];
        // Counting an end as above just when it is strictly greater makes a ray through a shared
        // corner count consistently. It also skips level edges, for which the division would be by
        // zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill)
{
}

// The shapes share this loop: each passes its bounding box and a function that gives the coverage
// at a pixel centre. Colours are mixed into what is already there, so the order of drawing
// matters. Parts outside the canvas are cut off.
template <typename Coverage>
void Canvas::Paint(double x0, double y0, double x1, double y1, Rgb colour, double opacity, Coverage coverage)
{
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
    // the outline.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(m_width - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(m_height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const double amount = coverage(Point2{x + 0.5, y + 0.5}) * opacity;
            if (amount > 0.0)
                At(x, y) = MixRgb(At(x, y), colour, amount);
        }
}

void Canvas::FillRect(double x0, double y0, double x1, double y1, Rgb colour, double opacity)
{
    Paint(x0, y0, x1, y1, colour, opacity, [&](Point2 p) {
        // Each value is negative between its two sides and positive beyond them; the larger one
        // decides. For a rectangle from 0 to 10, the point (2.5, 5) gives -2.5 and -5, so it is
        // 2.5 inside and fully covered.
        const double dx = std::max(x0 - p.x, p.x - x1);
        const double dy = std::max(y0 - p.y, p.y - y1);
        return EdgeCoverage(std::max(dx, dy));
    });
}

void Canvas::FillCircle(Point2 centre, double radius, Rgb colour, double opacity)
{
    Paint(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, colour, opacity,
          [&](Point2 p) { return EdgeCoverage(std::hypot(p.x - centre.x, p.y - centre.y) - radius); });
}

void Canvas::Ring(Point2 centre, double radius, double width, Rgb colour, double opacity)
{
    // The stroke is centred on the radius: radius 10 and width 2 colour the band from 9 to 11. The
    // box is half a width larger than that needs.
    const double outer = radius + width;
    Paint(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, colour, opacity, [&](Point2 p) {
        return EdgeCoverage(std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - 0.5 * width);
    });
}

void Canvas::Line(Point2 from, Point2 to, double width, Rgb colour, double opacity)
{
    const double pad = width;
    Paint(std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad, std::max(from.x, to.x) + pad,
          std::max(from.y, to.y) + pad, colour, opacity,
          [&](Point2 p) { return EdgeCoverage(SegmentDistance(p, from, to) - 0.5 * width); });
}

void Canvas::FillPolygon(const std::vector<Point2>& corners, Rgb colour, double opacity)
{
    if (corners.size() < 3)
        return;
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // 4x4 samples per pixel give the soft edge.
    Paint(x0, y0, x1, y1, colour, opacity, [&](Point2 p) {
        // The samples sit at -0.375, -0.125, 0.125 and 0.375 from the pixel centre on each axis.
        // Eight hits of sixteen give a coverage of 0.5.
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
                hits += InsidePolygon(corners, p.x - 0.375 + 0.25 * sx, p.y - 0.375 + 0.25 * sy) ? 1 : 0;
        return hits / 16.0;
    });
}

void Canvas::AddGlow(Point2 centre, double radius, Rgb colour)
{
    // At three radii the falloff is exp(-9), about 0.00012, or 0.03 of a byte step for a channel
    // of 1, so the cut-off does not show.
    const double reach = 3.0 * radius;
    const int left = std::max(0, static_cast<int>(centre.x - reach));
    const int right = std::min(m_width - 1, static_cast<int>(centre.x + reach));
    const int top = std::max(0, static_cast<int>(centre.y - reach));
    const int bottom = std::min(m_height - 1, static_cast<int>(centre.y + reach));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const double d = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) / radius;
            // Light is added rather than mixed, so overlapping glows brighten each other, and sums
            // above 1 are kept until saving. The radius must not be 0, as the distance is divided
            // by it.
            At(x, y) = At(x, y) + colour * std::exp(-d * d);
        }
}

bool Canvas::SaveJpeg(const std::string& path, int quality) const
{
    // The false skips clearing the image, which is fine because the loops set each pixel.
    wxImage image(m_width, m_height, false);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const Rgb& c = At(x, y);
            image.SetRGB(x, y, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        }
    // The JPEG writer reads the quality from the image's options, so it must be set before saving.
    // Saving also needs wxWidgets' JPEG handler to be registered, or it returns false.
    image.SetOption(wxIMAGE_OPTION_QUALITY, quality);
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG);
}
