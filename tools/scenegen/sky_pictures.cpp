// sky_pictures.cpp -- the starfield: a milky band, a nebula, a banded planet, a distant sun and thousands of stars
//
// Every texel is painted from its direction in space, so the six faces meet without seams.
#include "scene_assets.h"

#include "canvas.h"
#include "noise.h"
#include "random.h"
#include "sky_faces.h"

#include <algorithm>
#include <cmath>

namespace {

// The camera ship starts looking along -y with -z up and +x to the right; the planet stands
// just right of that view and the nebula behind the band of the galaxy.
const V3 kGalacticPole = Normalized({0.35, 0.35, 0.87});
// The V3 constants here are normalised because the code below reads their dot products as cosines.
const V3 kNebulaCentre = Normalized({-0.45, -0.8, 0.3});
const V3 kPlanetCentre = Normalized({0.42, -0.9, -0.1});
const V3 kPlanetAxis = Normalized({0.2, 0.3, -0.93});
const V3 kSunDirection = Normalized({0.95, 0.1, 0.3});
constexpr double kPlanetAngularRadius = 0.15;  // radians
// Counts accepted stars, not attempts: MakeStars keeps drawing candidates until it has this many.
constexpr int kStarCount = 9000;

// Cubic ramp from 0 at edge0 to 1 at edge1 with zero slope at both ends, so no visible crease
// forms. The edges must differ, as their difference is the divisor. Smooth(0.5, 0.7, 0.6) has t =
// 0.5 and gives 0.5.
double Smooth(double edge0, double edge1, double v)
{
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Takes unit vectors. The clamp matters because rounding can push the dot product of near-equal
// directions past 1, where acos returns NaN.
double AngleBetween(const V3& a, const V3& b) { return std::acos(std::clamp(Dot(a, b), -1.0, 1.0)); }

bool BehindPlanet(const V3& d) { return AngleBetween(d, kPlanetCentre) < kPlanetAngularRadius; }

Rgb MilkyBand(const V3& d)
{
    const double height = Dot(d, kGalacticPole);
    // Falls off on both sides of the galactic plane, where height is 0. It drops under the 0.01
    // cut at a height of about 0.43, so directions farther out skip both noise sums.
    const double weight = std::exp(-std::pow(height / 0.2, 2.0));
    if (weight < 0.01)
        return {};
    const double clouds = FractalNoise3(d.x * 4.0, d.y * 4.0, d.z * 4.0, 5, 301);
    const double dust = Smooth(0.5, 0.7, FractalNoise3(d.x * 7.0 + 3.0, d.y * 7.0, d.z * 7.0, 4, 307));
    // Dust darkens a lane narrower than the band itself (0.07 against 0.2). On the plane, full
    // dust leaves a quarter of the glow.
    const double glow = weight * (0.35 + clouds) * (1.0 - 0.75 * dust * std::exp(-std::pow(height / 0.07, 2.0)));
    return Rgb{0.13, 0.12, 0.14} * glow;
}

Rgb Nebula(const V3& d)
{
    const double mask = 1.0 - Smooth(0.3, 1.0, AngleBetween(d, kNebulaCentre));
    if (mask <= 0.0)
        return {};
    const double gas = FractalNoise3(d.x * 3.0 + 11.0, d.y * 3.0, d.z * 3.0, 6, 401);
    const double tint = FractalNoise3(d.x * 3.5, d.y * 3.5 + 5.0, d.z * 3.5, 3, 409);
    // The mask also raises the threshold towards the border, which makes the outline ragged: gas
    // shows above 0.3 where the mask is 1 (0.36 / 1.2), but only above about 0.6 where it nears 0.
    const double density = Smooth(0.36, 0.75, gas * (0.6 + 0.6 * mask)) * mask;
    const Rgb colour = MixRgb(Rgb{0.55, 0.12, 0.45}, Rgb{0.1, 0.45, 0.55}, Smooth(0.4, 0.6, tint));
    return colour * (0.7 * density);
}

Rgb Sun(const V3& d)
{
    const double angle = AngleBetween(d, kSunDirection);
    const double core = 1.0 - Smooth(0.006, 0.01, angle);
    // Neither halo has a cutoff, so the sun adds a little light even far from its disc.
    return Rgb{1.0, 0.97, 0.9} * core + Rgb{1.0, 0.85, 0.6} * (0.35 * std::exp(-angle / 0.05) + 0.08 * std::exp(-angle / 0.25));
}

// The planet: a banded giant lit by the sun, with a thin bright rim of atmosphere.
Rgb Planet(const V3& d)
{
    const double angle = AngleBetween(d, kPlanetCentre);
    // Peaks at 1 exactly on the planet's edge and serves both sides of it: the glow outside the
    // disc and the bright border inside.
    const double rim = std::exp(-std::pow((angle - kPlanetAngularRadius) / 0.004, 2.0));
    if (angle >= kPlanetAngularRadius)
        return Rgb{0.35, 0.6, 0.9} * (0.5 * rim * Smooth(-0.4, 0.5, Dot(d, kSunDirection)));
    // Point on the sphere seen along d, for a planet at distance 1 of radius sin(angular radius).
    const double radius = std::sin(kPlanetAngularRadius);
    const double along = Dot(d, kPlanetCentre);
    // Nearer intersection of the ray with the sphere. At the disc's centre along is 1 and reach is
    // 1 - 0.149 = 0.851; at the edge the root is 0, and max keeps rounding from making it
    // negative.
    const double reach = along - std::sqrt(std::max(0.0, along * along - (1.0 - radius * radius)));
    const V3 normal = Normalized(d * reach - kPlanetCentre);
    const double latitude = Dot(normal, kPlanetAxis);
    const double swirl = FractalNoise3(normal.x * 5.0, normal.y * 5.0, normal.z * 5.0, 4, 503);
    // Latitude runs from -1 to 1, so the factor 22 gives about seven bands from pole to pole; the
    // swirl shifts the phase and bends them.
    const double bands = 0.5 + 0.5 * std::sin(latitude * 22.0 + 3.0 * swirl);
    const Rgb surface = MixRgb(Rgb{0.55, 0.42, 0.3}, Rgb{0.75, 0.68, 0.55}, bands) * (0.8 + 0.4 * swirl);
    const double light = Smooth(-0.08, 0.35, Dot(normal, kSunDirection));
    // Is 1 where the surface faces the viewer and 0 at the disc's edge, which therefore keeps 0.55
    // of the sunlight.
    const double limb = 1.0 - std::pow(1.0 - std::max(0.0, -Dot(normal, d)), 3.0);
    return surface * (0.02 + 0.85 * light * (0.55 + 0.45 * limb)) + Rgb{0.35, 0.6, 0.9} * (0.5 * rim * light);
}

// Inside the disc only the planet is returned, so nothing shines through it. Elsewhere Planet adds
// just its outer glow to the layers behind.
Rgb SkyColour(const V3& d)
{
    const Rgb deepSpace{0.004, 0.006, 0.014};
    if (BehindPlanet(d))
        return Planet(d);
    return deepSpace + MilkyBand(d) + Nebula(d) + Planet(d) + Sun(d);
}

struct Star {
    V3 direction;
    double brightness;
    Rgb colour;
};

// Most stars are faint; a band of extra faint ones follows the galaxy.
std::vector<Star> MakeStars()
{
    SceneRandom random(0x5EA5);
    std::vector<Star> stars;
    while (static_cast<int>(stars.size()) < kStarCount) {
        // All random values are drawn before either rejection below, so each attempt consumes the
        // same number of draws whatever its outcome.
        const V3 d{random.Range(-1.0, 1.0), random.Range(-1.0, 1.0), random.Range(-1.0, 1.0)};
        const double length = Length(d);
        const double keep = random.Uniform();
        // The sixth power makes bright stars rare: a draw of 0.5 gives 0.016 and a final
        // brightness of 0.275.
        const double bright = std::pow(random.Uniform(), 6.0);
        const double hue = random.Uniform();
        // Keeping only points inside the unit ball makes the directions uniform; the cube's
        // corners would crowd the diagonals. Very short vectors are dropped before the division by
        // length.
        if (length > 1.0 || length < 0.1)
            continue;
        const V3 direction = d * (1.0 / length);
        const double inBand = std::exp(-std::pow(Dot(direction, kGalacticPole) / 0.2, 2.0));
        // On the galactic plane every candidate passes, far from it about 35 in 100.
        if (keep > 0.35 + 0.65 * inBand)
            continue;
        const Rgb colour = hue < 0.25 ? Rgb{0.75, 0.85, 1.0} : hue < 0.8 ? Rgb{1.0, 1.0, 1.0} : Rgb{1.0, 0.82, 0.6};
        stars.push_back({direction, 0.25 + 1.6 * bright, colour});
    }
    return stars;
}

void PaintStars(Canvas& canvas, const SkyFace& face, const std::vector<Star>& stars)
{
    const V3 right = FaceRight(face);
    const double span = 0.5 * (kSkyPictureSize - 1);
    for (const Star& star : stars) {
        const double ahead = Dot(star.direction, face.forward);
        // A face's corners have ahead = 0.577, so this limit loses no star of the face and keeps
        // the divisions below away from zero.
        if (ahead < 0.5 || BehindPlanet(star.direction))
            continue;
        const double u = Dot(star.direction, right) / ahead, v = Dot(star.direction, face.up) / ahead;
        // The margin of 0.02 is about 10 texels, so a star just past the border still spills its
        // glow onto this face.
        if (std::fabs(u) > 1.02 || std::fabs(v) > 1.02)
            continue;
        // Maps -1..1 to the centres of the first and last texels, 0.5 and 1023.5, matching the
        // directions PaintFace uses.
        const Point2 centre{(u + 1.0) * span + 0.5, (1.0 - v) * span + 0.5};
        canvas.AddGlow(centre, 0.75, star.colour * std::min(star.brightness, 1.0));
        if (star.brightness > 0.9)
            canvas.AddGlow(centre, 2.5 + 2.0 * (star.brightness - 0.9), star.colour * (0.12 * star.brightness));
    }
}

bool PaintFace(const SkyFace& face, const std::vector<Star>& stars, const std::string& path)
{
    Canvas canvas(kSkyPictureSize, kSkyPictureSize);
    const double step = 2.0 / (kSkyPictureSize - 1);
    for (int y = 0; y < kSkyPictureSize; ++y)
        for (int x = 0; x < kSkyPictureSize; ++x)
            canvas.At(x, y) = SkyColour(FaceDirection(face, -1.0 + x * step, 1.0 - y * step));
    PaintStars(canvas, face, stars);
    return canvas.SaveJpeg(path, 88);
}

}  // namespace

bool PaintSkyPictures(const std::string& directory)
{
    // One list serves all the faces, so a star near an edge appears at the same direction on both
    // neighbours.
    const std::vector<Star> stars = MakeStars();
    for (const SkyFace& face : kSkyFaces)
        if (!PaintFace(face, stars, directory + "/" + face.pictureName))
            return false;
    return true;
}
