// overlay_pictures.cpp -- the cockpit frame and the radar scope, each with its "_alpha" companion
//
// The game cuts both pictures with an alpha test at one half: white in a companion keeps the
// picture, black lets the scene through.
#include "scene_assets.h"

#include "canvas.h"
#include "glyphs.h"
#include "noise.h"
#include "vector3.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the cockpit frame and the radar scope pixel by pixel and saves each as a colour picture
// with a matching mask. For the cockpit, WindowDistance decides what is frame and what is open
// view, and both the colour and the mask are derived from that one distance, so their edges agree.
// Rivets, console and reticle are then painted over the finished background. The radar is a shaded
// disc with rings, a cross and ticks, masked by a circle.
constexpr int kCockpitWidth = 1024;
constexpr int kCockpitHeight = 768;
const Rgb kWhite{1.0, 1.0, 1.0};
const Rgb kReticle{0.35, 1.0, 0.55};

// Signed distance to a rounded rectangle (negative inside), in pixels.
double RoundedBox(double x, double y, double x0, double y0, double x1, double y1, double radius)
{
    const double cx = 0.5 * (x0 + x1), cy = 0.5 * (y0 + y1);
    // qx and qy measure how far the point lies beyond a core box that is smaller by the radius on
    // each side. Outside the core the hypotenuse rounds the corners, inside it the larger,
    // negative value counts, and subtracting the radius moves the zero line out to the real edge.
    const double qx = std::fabs(x - cx) - (0.5 * (x1 - x0) - radius);
    const double qy = std::fabs(y - cy) - (0.5 * (y1 - y0) - radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Distance from the clear window to (x, y): negative inside the window, positive on the frame.
double WindowDistance(double x, double y)
{
    const double w = kCockpitWidth, h = kCockpitHeight;
    const double window = RoundedBox(x, y, 0.03 * w, 0.045 * h, 0.97 * w, 0.86 * h, 0.05 * h);
    // Housings under the two radar scopes in the top corners.
    const double leftHousing = RoundedBox(x, y, -0.1 * w, -0.1 * h, 0.2 * w, 0.215 * h, 0.04 * h);
    const double rightHousing = RoundedBox(x, y, 0.8 * w, -0.1 * h, 1.1 * w, 0.215 * h, 0.04 * h);
    // The maximum with a negated distance cuts a shape out of the window: inside a housing its own
    // distance is negative, so the negated one is positive and the point counts as frame.
    return std::max({window, -leftHousing, -rightHousing});
}

Rgb FrameColour(double x, double y, double distance)
{
    // The noise runs twenty times faster down the picture than across it, which stretches it into
    // horizontal brush marks.
    const double brushed = FractalNoise3(x * 0.01, y * 0.2, 0.5, 3, 601);
    Rgb c = Rgb{0.15, 0.16, 0.18} * (0.85 + 0.3 * brushed);
    // The highlight is strongest at the window's edge and falls to about 37 % after 5 pixels. The
    // distance must not be negative, or the exponential would exceed 1.
    const double bevel = std::exp(-distance / 5.0);
    c = MixRgb(c, Rgb{0.42, 0.44, 0.48}, 0.8 * bevel);
    if (y > 0.88 * kCockpitHeight)
        c = c * 0.8;
    return c;
}

// Touches the picture only: the console lies below the window's lower edge at 0.86 h, where the
// mask is already white.
void PaintConsole(Canvas& picture)
{
    const double w = kCockpitWidth, h = kCockpitHeight;
    // Two screens with a faint grid, and a row of indicator lamps between them.
    for (double left : {0.2 * w, 0.62 * w}) {
        const double top = 0.885 * h, right = left + 0.18 * w, bottom = 0.975 * h;
        picture.FillRect(left - 3, top - 3, right + 3, bottom + 3, Rgb{0.3, 0.32, 0.35});
        picture.FillRect(left, top, right, bottom, Rgb{0.02, 0.09, 0.06});
        for (double gx = left + 16; gx < right; gx += 16)
            picture.Line({gx, top}, {gx, bottom}, 1.0, Rgb{0.05, 0.25, 0.15});
        for (double gy = top + 14; gy < bottom; gy += 14)
            picture.Line({left, gy}, {right, gy}, 1.0, Rgb{0.05, 0.25, 0.15});
    }
    DrawText(picture, "ARM", {0.215 * w, 0.895 * h}, {2.0, 0.0}, {0.0, 2.0}, kReticle);
    DrawText(picture, "RADAR", {0.635 * w, 0.895 * h}, {2.0, 0.0}, {0.0, 2.0}, kReticle);
    const Rgb lamps[] = {{1.0, 0.6, 0.1}, {0.3, 1.0, 0.4}, {0.3, 1.0, 0.4}, {1.0, 0.2, 0.15}, {0.3, 0.7, 1.0}};
    for (int i = 0; i < 5; ++i) {
        // The lamps run from 0.43 w to 0.57 w, inside the gap between the first screen's end at
        // 0.38 w and the second's start at 0.62 w.
        const Point2 centre{0.43 * w + i * 0.035 * w, 0.93 * h};
        picture.FillCircle(centre, 7.0, Rgb{0.08, 0.08, 0.09});
        picture.FillCircle(centre, 4.5, lamps[i]);
    }
}

// A gunsight in the middle of the view: a ring with four ticks and a dot.
void PaintReticle(Canvas& picture, Canvas& alpha)
{
    const Point2 c{0.5 * kCockpitWidth, 0.5 * kCockpitHeight};
    const double r = 0.045 * kCockpitHeight;
    // The reticle stands in the open window, where the mask is black, so the same shapes must go
    // into the mask in white or the alpha test would drop them.
    for (Canvas* target : {&picture, &alpha}) {
        const Rgb colour = target == &picture ? kReticle : kWhite;
        target->Ring(c, r, 3.0, colour);
        target->FillCircle(c, 2.5, colour);
        target->Line({c.x - 2.2 * r, c.y}, {c.x - 1.3 * r, c.y}, 3.0, colour);
        target->Line({c.x + 1.3 * r, c.y}, {c.x + 2.2 * r, c.y}, 3.0, colour);
        target->Line({c.x, c.y - 2.2 * r}, {c.x, c.y - 1.3 * r}, 3.0, colour);
        target->Line({c.x, c.y + 1.3 * r}, {c.x, c.y + 2.2 * r}, 3.0, colour);
    }
}

void PaintRivets(Canvas& picture)
{
    for (double x = 24.0; x < kCockpitWidth; x += 36.0) {
        const Point2 top{x, 0.022 * kCockpitHeight};
        if (WindowDistance(top.x, top.y) > 6.0)
            picture.FillCircle(top, 2.2, Rgb{0.34, 0.36, 0.4});
    }
    // The side rows start below the housings, which end at 0.215 h, and sit halfway across the
    // 0.03 w wide side borders.
    for (double y = 0.26 * kCockpitHeight; y < 0.84 * kCockpitHeight; y += 36.0)
        for (double x : {0.015 * kCockpitWidth, 0.985 * kCockpitWidth})
            picture.FillCircle({x, y}, 2.2, Rgb{0.34, 0.36, 0.4});
}

}  // namespace

bool WriteCockpit(const std::string& directory)
{
    Canvas picture(kCockpitWidth, kCockpitHeight), alpha(kCockpitWidth, kCockpitHeight);
    for (int y = 0; y < kCockpitHeight; ++y)
        for (int x = 0; x < kCockpitWidth; ++x) {
            const double distance = WindowDistance(x + 0.5, y + 0.5);
            // A ramp one pixel wide: a distance of -0.5 gives 0, 0 gives 0.5 and +0.5 gives 1. The
            // alpha test at one half therefore cuts exactly on the window's outline.
            const double cover = std::clamp(0.5 + distance, 0.0, 1.0);
            picture.At(x, y) = FrameColour(x, y, std::max(distance, 0.0)) * cover;
            alpha.At(x, y) = kWhite * cover;
        }
    // The details come after the loop because it overwrites every pixel.
    PaintRivets(picture);
    PaintConsole(picture);
    PaintReticle(picture, alpha);
    return picture.SaveJpeg(directory + "/cabine.jpg", 92) && alpha.SaveJpeg(directory + "/cabine_alpha.jpg", 92);
}

bool WriteRadar(const std::string& directory)
{
    constexpr int kSize = 256;
    Canvas picture(kSize, kSize), alpha(kSize, kSize);
    const Point2 c{0.5 * kSize, 0.5 * kSize};
    const double r = 0.5 * kSize;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance from the centre as a fraction of the radius. It reaches about 1.41 in the
            // corners, hence the limit of 1 in the blend below.
            const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) / r;
            picture.At(x, y) = MixRgb(Rgb{0.03, 0.22, 0.19}, Rgb{0.01, 0.08, 0.08}, std::min(d, 1.0));
        }
    const Rgb line{0.12, 0.55, 0.45};
    for (double ring : {0.3, 0.6})
        picture.Ring(c, ring * r, 1.5, line);
    picture.Line({c.x - 0.9 * r, c.y}, {c.x + 0.9 * r, c.y}, 1.5, line);
    picture.Line({c.x, c.y - 0.9 * r}, {c.x, c.y + 0.9 * r}, 1.5, line);
    picture.Ring(c, 0.95 * r, 0.1 * r, Rgb{0.33, 0.36, 0.4});
    // Twelve ticks, 30 degrees apart, painted after the rim so that they show on top of it.
    for (int tick = 0; tick < 12; ++tick) {
        const double a = tick * kPi / 6.0;
        picture.Line({c.x + 0.91 * r * std::cos(a), c.y + 0.91 * r * std::sin(a)},
                     {c.x + 0.99 * r * std::cos(a), c.y + 0.99 * r * std::sin(a)}, 2.0, Rgb{0.12, 0.13, 0.15});
    }
    alpha.FillCircle(c, 0.995 * r, kWhite);
    return picture.SaveJpeg(directory + "/radar.jpg", 92) && alpha.SaveJpeg(directory + "/radar_alpha.jpg", 92);
}
