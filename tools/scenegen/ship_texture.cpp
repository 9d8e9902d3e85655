// ship_texture.cpp -- the hull picture: painted panels, markings and worn metal, region by region
//
// Every region is painted in the surface's own units (see ship_shape.h for the mappings), so
// that round markings stay round on the ship whatever the picture's aspect in that region.
#include "scene_assets.h"

#include "canvas.h"
#include "glyphs.h"
#include "noise.h"
#include "ship_shape.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Paints the hull picture as one square canvas and saves it as a JPEG. PaintHullPicture hands each
// region to PaintRegion, which calls a colour function for every pixel centre. These functions
// turn the region fractions back into positions on the ship, using the shapes from ship_shape.h,
// and blend layers of paint in order, so later layers cover earlier ones. Smooth, Band, Line and
// Disc supply the soft masks for those blends. The hull numbers come last because they are drawn
// over the finished fuselage.
constexpr int kSize = 1024;
const Rgb kHullGrey{0.64, 0.67, 0.71};
const Rgb kBellyGrey{0.75, 0.77, 0.79};
const Rgb kSpineGrey{0.55, 0.59, 0.63};
const Rgb kPanelLine{0.30, 0.32, 0.36};
const Rgb kTeal{0.08, 0.52, 0.60};
const Rgb kNavy{0.10, 0.14, 0.28};
const Rgb kMatteDark{0.22, 0.24, 0.27};
const Rgb kWarning{0.90, 0.35, 0.10};

// The edges may be given in reverse to get a falling ramp: Smooth(-7.9, -8.0, z) is 0 behind z
// -7.9, 0.5 at -7.95 and 1 ahead of -8. They must differ, or the division is by zero.
double Smooth(double edge0, double edge1, double v)
{
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Coverage of the interval [a, b] with soft edges `soft` wide.
double Band(double v, double a, double b, double soft) { return Smooth(a - soft, a + soft, v) * (1.0 - Smooth(b - soft, b + soft, v)); }
// The mask passes one half at the nominal edges and ramps over `soft` on either side. The centre
// reaches full strength only if `soft` is at most half the width.
double Line(double v, double at, double width, double soft) { return Band(v, at - 0.5 * width, at + 0.5 * width, soft); }
double Disc(double dx, double dy, double radius, double soft) { return 1.0 - Smooth(radius - soft, radius + soft, std::hypot(dx, dy)); }

// The streak noise varies 15 times faster in x than in y, so it stretches along y. Callers
// therefore pass the fore-and-aft position as y.
Rgb Grime(Rgb colour, double x, double y, uint32_t seed)
{
    const double blotch = FractalNoise3(x * 1.5, y * 1.5, 0.5, 4, seed);
    const double streak = FractalNoise3(x * 9.0, y * 0.6, 1.5, 2, seed + 101);
    return colour * (0.9 + 0.14 * blotch + 0.05 * streak);
}

// Calls shade(fx, fy) for every pixel of the region, fx across and fy down, both 0..1.
void PaintRegion(Canvas& canvas, const UvRect& region, const std::function<Rgb(double fx, double fy)>& shade)
{
    // Limits are rounded from the shared texture coordinates and the far ones are left out, so
    // regions with a common edge meet without gap or overlap. The wing region, for example, covers
    // columns 512 to 1023 and rows 0 to 511.
    const int x0 = static_cast<int>(std::lround(region.s0 * kSize)), x1 = static_cast<int>(std::lround(region.s1 * kSize));
    const int y0 = static_cast<int>(std::lround((1.0 - region.t1) * kSize));
    const int y1 = static_cast<int>(std::lround((1.0 - region.t0) * kSize));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            canvas.At(x, y) = shade((x + 0.5 - x0) / (x1 - x0), (y + 0.5 - y0) / (y1 - y0));
}

// Searches the right half of the section in 2001 steps for the angle whose skin height is closest
// to y, and mirrors it for the left side. A height beyond the section gives the belly or the top.
double PhiAtHeight(double z, double y, bool rightSide)
{
    double best = 0.0, bestError = 1e9;
    for (int k = 0; k <= 2000; ++k) {
        const double phi = kPi * k / 2000.0;
        const double error = std::fabs(FuselagePoint(phi, z).y - y);
        if (error < bestError) {
            bestError = error;
            best = phi;
        }
    }
    return rightSide ? best : 2.0 * kPi - best;
}

// In units of z. The fuselage has 64 pixels per unit, so a ramp of twice this width spans about
// 1.5 pixels.
constexpr double kSoftEdge = 0.012;

// Paint zones: light belly, darker spine, dark radome and anti-glare panel, teal bands, heat-stained tail.
Rgb FuselagePaint(double phi, double z)
{
    const double up = -std::cos(phi);  // 1 on the spine, -1 on the belly
    Rgb c = MixRgb(kHullGrey, kBellyGrey, Smooth(0.45, 0.75, -up));
    c = MixRgb(c, kSpineGrey, Smooth(0.7, 0.9, up));
    // Grime goes on before the stain, radome and bands, so those keep an even tone.
    c = Grime(c, phi, z * 0.5, 11);
    const Rgb burnt = MixRgb(Rgb{0.44, 0.42, 0.40}, Rgb{0.40, 0.33, 0.26}, Smooth(5.9, 6.9, z));
    // The stain fades in from z 5.2, while its own tint only starts turning browner at 5.9.
    c = MixRgb(c, burnt, Smooth(5.2, 6.9, z));
    c = MixRgb(c, Rgb{0.30, 0.31, 0.40}, 0.5 * Line(z, 6.35, 0.25, 0.08));
    c = MixRgb(c, Rgb{0.30, 0.32, 0.35}, Smooth(-7.9, -8.0, z));
    c = MixRgb(c, kMatteDark, Band(z, -7.95, -5.25, kSoftEdge) * Smooth(0.8, 0.86, up));
    // Taking the larger mask lets both bands share one blend.
    return MixRgb(c, kTeal, std::max(Band(z, -0.95, -0.55, kSoftEdge), Band(z, -0.43, -0.35, kSoftEdge)));
}

// Seams between the skin panels, nozzle petals and rows of rivets beside the ring seams.
double FuselageSeams(double phi, double z)
{
    // Seams are merged by maximum, so a crossing is no darker than a single line.
    double line = 0.0;
    for (double ring : {-7.95, -6.2, -4.6, -2.2, 0.8, 2.6, 4.4, 5.3, 6.5})
        line = std::max(line, Line(z, ring, 0.025, kSoftEdge));
    if (z > -4.6 && z < 5.3)
        for (double seam : {1.1, 2.2, 2.0 * kPi - 2.2, 2.0 * kPi - 1.1})
            line = std::max(line, Line(phi, seam, 0.012, 0.004));
    if (z > -1.0 && z < 5.3)
        line = std::max(line, Line(phi, kPi, 0.012, 0.004));
    // The half step keeps petal lines away from phi = 0, where the picture's two edges meet on the
    // belly.
    if (z > 5.3)
        for (int petal = 0; petal < 12; ++petal)
            line = std::max(line, Line(phi, (petal + 0.5) * kPi / 6.0, 0.01, 0.004));
    const double spacing = 2.0 * kPi / 48.0;
    // Middle of the one of 48 equal slots that holds phi. At phi = 0.3 the slot is number 2, so
    // its rivet sits at about 0.327.
    const double nearest = (std::floor(phi / spacing) + 0.5) * spacing;
    for (double ring : {-6.2, -4.6, 0.8, 2.6, 4.4})
        line = std::max(line, 0.7 * Disc((phi - nearest) * 0.9, z - (ring + 0.06), 0.018, 0.008));
    return line;
}

// Gun ports with soot trailing back from them, and a rescue triangle below each side of the canopy.
Rgb FuselageMarkings(Rgb c, double phi, double z)
{
    // Static, so the 2001-step search runs once per side and not for every pixel. It relies on the
    // first two gun positions being the nose pair, right one first.
    static const double kGunPhi[2] = {PhiAtHeight(kGunPositions[0].z, kGunPositions[0].y, true),
                                      PhiAtHeight(kGunPositions[1].z, kGunPositions[1].y, false)};
    const double gunZ = kGunPositions[0].z;
    for (int side = 0; side < 2; ++side) {
        const double gunPhi = kGunPhi[side];
        c = MixRgb(c, Rgb{0.06, 0.06, 0.07}, Disc((phi - gunPhi) * 0.8, (z - gunZ) * 0.6, 0.05, 0.01));
        // Soot reaches half strength at the gun and fades out between 1.2 and 1.6 units behind it.
        c = MixRgb(c, Rgb{0.18, 0.18, 0.19}, 0.6 * Band(z, gunZ, gunZ + 1.4, 0.2) * Line(phi, gunPhi, 0.08, 0.03));
        const double markPhi = side == 0 ? kPi - 0.95 : kPi + 0.95;
        const double dz = z + 4.2, dphi = (phi - markPhi) * 0.8;
        // The half width shrinks from 0.07 at the front edge to just under 0 at the back, so the
        // triangle points towards the tail. The lower bound -1 has no effect, since the absolute
        // value is never negative.
        const double triangle = Band(dz, -0.12, 0.12, 0.01) * Band(std::fabs(dphi), -1.0, 0.07 - 0.3 * (dz + 0.12), 0.005);
        c = MixRgb(c, kWarning, triangle);
    }
    return c;
}

Rgb FuselageColour(double phi, double z)
{
    // Markings follow the seams, so no panel line cuts through them. The 0.7 lets some paint show
    // in the lines.
    const Rgb painted = MixRgb(FuselagePaint(phi, z), kPanelLine, 0.7 * FuselageSeams(phi, z));
    return FuselageMarkings(painted, phi, z);
}

// Planform position of a lifting surface from a pixel of its region.
struct Planform {
    // u and c are fractions of span and chord. c leaves 0..1 for pixels ahead of the leading edge
    // or behind the trailing edge, which a rectangular region always has around a tapered shape.
    double u, c, span, chordLength;
};

// Undoes the mapping of SurfaceUv. For the wing, fx = 0 and fy = 1 give z = 4.2; the root chord
// runs 5.8 from z -2.2, so c is about 1.10, behind the trailing edge.
Planform PlanformAt(const LiftingSurface& surface, double fx, double fy)
{
    const double zFront = std::min(surface.rootLeadingEdge.z, surface.tipLeadingEdge.z);
    const double zBack = std::max(surface.rootLeadingEdge.z + surface.rootChord, surface.tipLeadingEdge.z + surface.tipChord);
    const double z = zFront + fy * (zBack - zFront);
    const double zLeading = surface.rootLeadingEdge.z + fx * (surface.tipLeadingEdge.z - surface.rootLeadingEdge.z);
    const double chord = surface.rootChord + fx * (surface.tipChord - surface.rootChord);
    const double spanLength = Length(surface.tipLeadingEdge - surface.rootLeadingEdge);
    return {fx, (z - zLeading) / chord, fx * spanLength, chord};
}

Rgb WingColour(double fx, double fy)
{
    const LiftingSurface wing = RightWing();
    const Planform p = PlanformAt(wing, fx, fy);
    Rgb c = Grime(kHullGrey, p.span * 0.3, p.c * p.chordLength * 0.3, 23);
    // The strip also fills all pixels with c below 0, so its colour carries on past the leading
    // edge.
    c = MixRgb(c, Rgb{0.50, 0.53, 0.57}, 1.0 - Smooth(0.06, 0.08, p.c));
    c = MixRgb(c, kTeal, Smooth(0.92, 0.93, p.u));

    double line = std::max(Line(p.c, 0.3, 0.006, 0.003), Line(p.c, 0.62, 0.006, 0.003));
    for (double u : {0.25, 0.5, 0.75})
        line = std::max(line, Line(p.u, u, 0.004, 0.002) * (p.c < 0.78 ? 1.0 : 0.0));
    const double flap = Band(p.u, 0.04, 0.5, 0.003), aileron = Band(p.u, 0.55, 0.9, 0.003);
    // The hinge line is drawn only along the flap and the aileron, leaving a gap between u 0.5 and
    // 0.55.
    line = std::max(line, Line(p.c, 0.78, 0.008, 0.003) * std::max(flap, aileron));
    for (double edge : {0.04, 0.5, 0.55, 0.9})
        line = std::max(line, Line(p.u, edge, 0.004, 0.002) * (p.c > 0.78 ? 1.0 : 0.0));
    line = std::max(line, (Line(p.c, 0.15, 0.008, 0.003) + Line(p.c, 0.6, 0.008, 0.003)) * Band(p.u, 0.0, 0.12, 0.003));
    // The cap is needed because the root lines are added together, not merged by maximum.
    c = MixRgb(c, kPanelLine, 0.7 * std::min(line, 1.0));

    // Roundel near the tip, measured in model units.
    const double dx = p.span - 0.72 * Length(wing.tipLeadingEdge - wing.rootLeadingEdge);
    const double dz = (p.c - 0.45) * p.chordLength;
    // Largest disc first: each smaller one covers the middle and leaves a ring of the one before,
    // such as navy from 0.38 to 0.5.
    c = MixRgb(c, kNavy, Disc(dx, dz, 0.5, 0.02));
    c = MixRgb(c, Rgb{0.88, 0.9, 0.92}, Disc(dx, dz, 0.38, 0.02));
    c = MixRgb(c, kTeal, Disc(dx, dz, 0.24, 0.02));
    c = MixRgb(c, kNavy, Disc(dx, dz, 0.08, 0.02));
    return c;
}

Rgb FinColour(double fx, double fy)
{
    const Planform p = PlanformAt(Fin(), fx, fy);
    Rgb c = Grime(kSpineGrey, p.span * 0.3, p.c * p.chordLength * 0.3, 37);
    c = MixRgb(c, Rgb{0.48, 0.51, 0.55}, 1.0 - Smooth(0.06, 0.08, p.c));
    c = MixRgb(c, kTeal, Smooth(0.8, 0.81, p.u));
    c = MixRgb(c, kNavy, Line(p.u, 0.775, 0.02, 0.004));
    double line = Line(p.c, 0.7, 0.008, 0.003) * Band(p.u, 0.1, 0.78, 0.003);
    // Closes the two ends of the rudder, behind its hinge at c = 0.7 only.
    line = std::max(line, (Line(p.u, 0.1, 0.005, 0.002) + Line(p.u, 0.78, 0.005, 0.002)) * (p.c > 0.7 ? 1.0 : 0.0));
    line = std::max(line, Line(p.c, 0.35, 0.006, 0.003));
    c = MixRgb(c, kPanelLine, 0.7 * std::min(line, 1.0));
    // A chevron that reads the same from both sides.
    const double x = (p.c - 0.42) * p.chordLength, y = p.span - 1.2;
    // Folding x by its absolute value gives two equal arms that rise towards the fin tip. At |x| =
    // 0.4 the white band runs from y 0 to 0.22, at the middle from -0.22 to 0.
    const double chevron = Band(y - 0.55 * std::fabs(x), -0.22, 0.0, 0.02) * Band(std::fabs(x), -1.0, 0.45, 0.02);
    c = MixRgb(c, Rgb{0.88, 0.9, 0.92}, chevron);
    // The teal arm lies just below the white one and overlaps it by 0.02, so no fin paint shows
    // between them.
    c = MixRgb(c, kTeal, Band(y + 0.2 - 0.55 * std::fabs(x), -0.12, 0.0, 0.02) * Band(std::fabs(x), -1.0, 0.35, 0.02));
    return c;
}

Rgb TailplaneColour(double fx, double fy)
{
    const Planform p = PlanformAt(RightTailplane(), fx, fy);
    Rgb c = Grime(kHullGrey, p.span * 0.3, p.c * p.chordLength * 0.3, 41);
    c = MixRgb(c, Rgb{0.50, 0.53, 0.57}, 1.0 - Smooth(0.06, 0.08, p.c));
    c = MixRgb(c, kTeal, Smooth(0.88, 0.89, p.u));
    // The rib ends at the hinge line, c = 0.68.
    const double line = std::max(Line(p.c, 0.68, 0.01, 0.004), Line(p.u, 0.5, 0.005, 0.002) * (p.c < 0.68 ? 1.0 : 0.0));
    return MixRgb(c, kPanelLine, 0.7 * line);
}

Rgb CanopyColour(double fx, double fy)
{
    // Here 1 means the full canopy radius, because CanopyUv maps the ellipsoid's extent onto the
    // whole region.
    const double x = (fx - 0.5) * 2.0, z = (fy - 0.5) * 2.0;  // -1..1 across and along the canopy
    Rgb c = MixRgb(Rgb{0.10, 0.16, 0.26}, Rgb{0.04, 0.06, 0.12}, Smooth(0.0, 1.0, std::fabs(x)));
    // Mixing z into x slants the reflections; the second is thinner and fainter.
    const double streak = Line(x + 0.45 * z, -0.25, 0.16, 0.08) + 0.5 * Line(x + 0.45 * z, 0.05, 0.06, 0.04);
    c = MixRgb(c, Rgb{0.55, 0.65, 0.80}, 0.5 * std::min(streak, 1.0));
    // One cross frame behind the middle, and side rails where |x| nears 1.
    c = MixRgb(c, Rgb{0.42, 0.45, 0.50}, std::max(Line(z, 0.45, 0.07, 0.02), Smooth(0.9, 0.94, std::fabs(x))));
    return c;
}

Rgb MetalColour(double fx, double fy)
{
    // Noise runs four times faster across than down, which draws the grain out along fy.
    const double n = FractalNoise3(fx * 16.0, fy * 4.0, 2.5, 3, 53);
    return Rgb{0.33, 0.34, 0.37} * (0.85 + 0.3 * n);
}

Rgb NozzleColour(double fx, double fy)
{
    // The region is twice as wide as high, so each half is a square: engine face on the left,
    // nozzle wall on the right. That keeps the face round in the picture.
    if (fx < 0.5) {
        // Engine face: turbine blades around a cone, with a dull glow of heat.
        const double x = (fx - 0.25) / 0.25, y = (fy - 0.5) / 0.5;
        const double r = std::hypot(x, y), angle = std::atan2(y, x);
        // A whole number of blades closes the pattern where atan2 jumps from pi to -pi. The r term
        // bends the blades.
        const double blade = 0.5 + 0.5 * std::sin(angle * 18.0 + r * 3.0);
        Rgb c = MixRgb(Rgb{0.07, 0.065, 0.07}, Rgb{0.2, 0.19, 0.2}, blade * Band(r, 0.25, 0.95, 0.03));
        c = MixRgb(c, Rgb{0.32, 0.30, 0.30}, Disc(x, y, 0.25, 0.03));
        // The glow is added, not blended, so it brightens the blades without hiding them.
        return c + Rgb{0.45, 0.16, 0.04} * Band(r, 0.3, 0.8, 0.2) * 0.6;
    }
    const double around = (fx - 0.5) * 2.0;
    // Twelve lines at half steps, the same spacing as the petal seams on the outer skin.
    const double petal = Line(std::fmod(around * 12.0, 1.0), 0.5, 0.08, 0.03);
    return MixRgb(Rgb{0.28, 0.26, 0.25}, Rgb{0.10, 0.09, 0.09}, fy) * (1.0 - 0.4 * petal);
}

// Readable from outside on both flanks: on the right the text runs towards the nose, on the left towards the tail.
void PaintHullNumbers(Canvas& canvas)
{
    // Gives 64 pixels per unit along z and about 81.5 per radian around.
    const double pixelsPerUnitZ = kSize * (kFuselageUv.t1 - kFuselageUv.t0) / (kTailZ - kNoseTipZ);
    const double pixelsPerRadian = kSize * (kFuselageUv.s1 - kFuselageUv.s0) / (2.0 * kPi);
    // The radius is taken near the middle of the text, where it is about 0.73. A glyph step of
    // 0.05 units then becomes 3.2 pixels along z but about 5.6 around, which evens out the
    // picture's stretch.
    const double glyphUnits = 0.05, radius = FuselageSectionAt(-6.6).halfWidth;
    const double alongZ = glyphUnits * pixelsPerUnitZ, aroundPhi = glyphUnits / radius * pixelsPerRadian;
    auto at = [&](double phi, double z) {
        // Adds no region offset, which works only while the fuselage region starts at the
        // picture's top left corner.
        return Point2{phi * pixelsPerRadian, (z - kNoseTipZ) * pixelsPerUnitZ};
    };
    const Rgb ink{0.14, 0.16, 0.2};
    // The second step points towards the belly on both flanks: phi falls that way on the right and
    // rises on the left.
    DrawText(canvas, "VX-07", at(kPi / 2 + 0.3, -5.75), {0.0, -alongZ}, {-aroundPhi, 0.0}, ink);
    DrawText(canvas, "VX-07", at(1.5 * kPi - 0.3, -7.25), {0.0, alongZ}, {aroundPhi, 0.0}, ink);
}

}  // namespace

// The regions don't overlap, so their order is free, but the numbers must follow the fuselage or
// it would paint over them. The result is that of the save.
bool PaintHullPicture(const std::string& path)
{
    Canvas canvas(kSize, kSize);
    PaintRegion(canvas, kFuselageUv, [](double fx, double fy) {
        // Must stay the inverse of FuselageUv, or paint and mesh drift apart.
        return FuselageColour(fx * 2.0 * kPi, kNoseTipZ + fy * (kTailZ - kNoseTipZ));
    });
    PaintRegion(canvas, kWingUv, WingColour);
    PaintRegion(canvas, kFinUv, FinColour);
    PaintRegion(canvas, kTailplaneUv, TailplaneColour);
    PaintRegion(canvas, kCanopyUv, CanopyColour);
    PaintRegion(canvas, kMetalUv, MetalColour);
    PaintRegion(canvas, kNozzleUv, NozzleColour);
    PaintHullNumbers(canvas);
    return canvas.SaveJpeg(path, 90);
}
