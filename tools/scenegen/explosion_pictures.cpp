// explosion_pictures.cpp -- the animation atlases: a fireball for a ship, a spark burst for a hit
//
// Both are drawn additively in the game, so black is transparent and every cell keeps its edges
// black (the cells' neighbours are sampled at the borders).
#include "scene_assets.h"

#include "canvas.h"
#include "noise.h"
#include "random.h"
#include "vector3.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kCells = 4;
constexpr int kFrames = kCells * kCells;

double Smooth(double edge0, double edge1, double v)
{
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Black body-ish ramp from dark red through orange and yellow to white.
Rgb FireColour(double heat)
{
    const Rgb stops[] = {{0.0, 0.0, 0.0}, {0.45, 0.06, 0.02}, {0.95, 0.35, 0.05}, {1.0, 0.75, 0.25}, {1.0, 0.97, 0.85}};
    const double f = std::clamp(heat, 0.0, 1.0) * 4.0;
    const int i = std::min(static_cast<int>(f), 3);
    return MixRgb(stops[i], stops[i + 1], f - i);
}

// Calls shade(frame, x, y) for every pixel of every cell; x and y run from -1 to 1 across the cell, y up.
void PaintCells(Canvas& canvas, const std::function<Rgb(int frame, double x, double y)>& shade)
{
    const int cell = canvas.Width() / kCells;
    for (int frame = 0; frame < kFrames; ++frame) {
        const int left = (frame % kCells) * cell, top = (frame / kCells) * cell;
        for (int py = 0; py < cell; ++py)
            for (int px = 0; px < cell; ++px) {
                const double x = (px + 0.5) / cell * 2.0 - 1.0, y = 1.0 - (py + 0.5) / cell * 2.0;
                canvas.At(left + px, top + py) = shade(frame, x, y);
            }
    }
}

struct Debris {
    double dx, dy;  // unit direction of flight
    double speed, size;
};

std::vector<Debris> ScatterDebris(int count, uint64_t seed)
{
    SceneRandom random(seed);
    std::vector<Debris> debris;
    for (int i = 0; i < count; ++i) {
        const double angle = random.Range(0.0, 2.0 * kPi);
        const double speed = random.Range(0.8, 1.3);
        debris.push_back({std::cos(angle), std::sin(angle), speed, random.Range(0.012, 0.03)});
    }
    return debris;
}

// A bright streak for each piece flying outwards, fading as it goes.
double DebrisLight(const std::vector<Debris>& debris, double time, double x, double y)
{
    double light = 0.0;
    for (const Debris& d : debris) {
        const double r = d.speed * time;
        const double along = x * d.dx + y * d.dy, across = std::fabs(-x * d.dy + y * d.dx);
        const double length = 0.05 + 0.12 * (1.0 - time);
        if (along > r - length && along < r + 0.01)
            light += std::max(0.0, 1.0 - across / d.size) * (1.0 - time) * Smooth(r - length, r, along);
    }
    return light;
}

Rgb Fireball(int frame, double x, double y, const std::vector<Debris>& debris)
{
    const double time = frame / (kFrames - 1.0);
    const double radius = 0.18 + 0.62 * (1.0 - std::pow(1.0 - time, 2.5));
    const double d = std::hypot(x, y);
    const double turbulence = FractalNoise3(x * 2.4 + 7.0, y * 2.4 + 3.0, time * 2.2, 5, 71);
    const double density = 1.0 - Smooth(0.5, 1.0, d / radius + 2.0 * (turbulence - 0.5));
    const double heat = (1.15 - d / radius) * std::pow(1.0 - time, 1.3) * (0.65 + 0.7 * turbulence) * 1.25;
    const Rgb smoke = Rgb{0.16, 0.12, 0.1} * (1.0 - time);
    Rgb c = MixRgb(smoke, FireColour(heat), Smooth(0.08, 0.3, heat)) * density;
    const double wave = 0.15 + 1.1 * time;
    const double shock = std::exp(-std::pow((d - wave) / 0.025, 2.0)) * std::max(0.0, 1.0 - 2.2 * time);
    c = c + Rgb{0.35, 0.42, 0.55} * shock + Rgb{1.0, 0.8, 0.5} * DebrisLight(debris, time, x, y);
    return c * (1.0 - Smooth(0.88, 0.98, d));  // black at the cell's border
}

Rgb Spark(int frame, double x, double y, const std::vector<Debris>& sparks)
{
    const double time = frame / (kFrames - 1.0);
    const double flash = std::exp(-time * 9.0);
    const double d = std::hypot(x, y), angle = std::atan2(y, x);
    const double rays = std::pow(std::fabs(std::cos(angle * 3.0 + frame * 0.7)), 24.0) * std::exp(-d / (0.15 + 0.5 * flash));
    const double core = std::exp(-std::pow(d / (0.08 + 0.2 * flash), 2.0));
    const double ember = std::exp(-std::pow(d / 0.12, 2.0)) * std::max(0.0, 0.5 - time) * 0.8;
    const double fade = std::max(0.0, 1.0 - 1.6 * time);
    Rgb c = Rgb{0.85, 0.92, 1.0} * (core * (0.3 * fade + 0.9 * flash)) + Rgb{0.7, 0.85, 1.0} * (rays * flash);
    c = c + FireColour(0.6) * ember + Rgb{1.0, 0.85, 0.55} * DebrisLight(sparks, std::min(1.0, time * 1.6), x, y);
    return c * (1.0 - Smooth(0.85, 0.97, d));
}

}  // namespace

bool PaintFireballAtlas(const std::string& path)
{
    Canvas canvas(1024, 1024);
    const std::vector<Debris> debris = ScatterDebris(28, 0xF1AE);
    PaintCells(canvas, [&](int frame, double x, double y) { return Fireball(frame, x, y, debris); });
    return canvas.SaveJpeg(path, 88);
}

bool PaintSparkAtlas(const std::string& path)
{
    Canvas canvas(512, 512);
    const std::vector<Debris> sparks = ScatterDebris(14, 0x5BA8);
    PaintCells(canvas, [&](int frame, double x, double y) { return Spark(frame, x, y, sparks); });
    return canvas.SaveJpeg(path, 88);
}
