// ship_shape.cpp -- fuselage stations, airfoil thickness and the texture-coordinate mappings
#include "ship_shape.h"

#include <algorithm>
#include <cmath>

namespace {

// Main-body stations every 2 units from z = -6 to z = 8; the nose rounding multiplies them ahead of kNoseBaseZ.
constexpr double kStationStartZ = -6.0;
// Station i lies at z = -6 + 2i, so a row added at the end extends the body, while one added at
// the front also needs a new start z.
constexpr double kStationStep = 2.0;
constexpr FuselageSection kStations[] = {
    {0.92, 0.76, 0.72, 0.0, 2.2},  // z -6
    {0.92, 0.78, 0.72, 0.0, 2.3},  // z -4
    {1.02, 0.82, 0.78, 0.0, 2.4},  // z -2
    {1.15, 0.80, 0.82, 0.0, 2.5},  // z 0
    {1.18, 0.76, 0.80, 0.0, 2.5},  // z 2
    {1.05, 0.72, 0.72, 0.0, 2.4},  // z 4
    {0.86, 0.64, 0.64, 0.0, 2.2},  // z 6
    {0.72, 0.58, 0.58, 0.0, 2.0},  // z 8
};

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only set the slopes there, so
// neighbouring spans join without a kink.
double CatmullRom(double p0, double p1, double p2, double p3, double t)
{
    return 0.5 * (2.0 * p1 + (-p0 + p2) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t +
                  (-p0 + 3.0 * p1 - 3.0 * p2 + p3) * t * t * t);
}

FuselageSection Interpolate(double z)
{
    constexpr int count = sizeof kStations / sizeof kStations[0];
    // For z = 3 this gives f = 4.5, so i = 4 and t = 0.5: halfway between the stations at z 2 and
    // z 4, with those at z 0 and z 6 as outer neighbours.
    const double f = std::clamp((z - kStationStartZ) / kStationStep, 0.0, count - 1.0);
    // The cap keeps station i + 1 inside the table: z = 8 gives i = 6 and t = 1, which is exactly
    // the last row.
    const int i = std::min(static_cast<int>(f), count - 2);
    const double t = f - i;
    // At either end of the table the missing neighbour is replaced by the end station itself.
    const FuselageSection& a = kStations[std::max(i - 1, 0)];
    const FuselageSection& b = kStations[i];
    const FuselageSection& c = kStations[i + 1];
    const FuselageSection& d = kStations[std::min(i + 2, count - 1)];
    return {CatmullRom(a.halfWidth, b.halfWidth, c.halfWidth, d.halfWidth, t),
            CatmullRom(a.top, b.top, c.top, d.top, t), CatmullRom(a.bottom, b.bottom, c.bottom, d.bottom, t),
            CatmullRom(a.centreY, b.centreY, c.centreY, d.centreY, t),
            CatmullRom(a.exponent, b.exponent, c.exponent, d.exponent, t)};
}

// std::pow gives NaN for a negative base with a fractional power, so the power is taken of the
// magnitude and the sign put back.
double SignedPower(double v, double power) { return std::copysign(std::pow(std::fabs(v), power), v); }

// NACA four-digit thickness with a closed trailing edge, as a fraction of the chord.
double AirfoilHalfThickness(double c, double thickness)
{
    // The five coefficients sum to zero at c = 1, which makes both sides meet at the trailing
    // edge. c must not be negative because of the square root.
    return 5.0 * thickness *
           (0.2969 * std::sqrt(c) - 0.1260 * c - 0.3516 * c * c + 0.2843 * c * c * c - 0.1036 * c * c * c * c);
}

}  // namespace

FuselageSection FuselageSectionAt(double z)
{
    // Ahead of the nose base the section at z -4 is held and then shrunk, so the z -6 station only
    // bends the curve between z -4 and z -2.
    FuselageSection section = Interpolate(std::max(z, kNoseBaseZ));
    if (z < kNoseBaseZ) {
        const double s = std::clamp((kNoseBaseZ - z) / (kNoseBaseZ - kNoseTipZ), 0.0, 1.0);
        // Falls from 1 at the nose base to 0 at the tip. At z = -6.5, s is 0.5 and the factor
        // about 0.81, so the half width 0.92 becomes about 0.75.
        const double round = std::pow(std::max(0.0, 1.0 - std::pow(s, 1.8)), 0.62);
        section.halfWidth *= round;
        section.top *= round;
        section.bottom *= round;
        section.centreY = -0.18 * s * s;
        // Eases the section into a plain ellipse (exponent 2) at the tip.
        section.exponent = 2.0 + (section.exponent - 2.0) * (1.0 - s);
    }
    return section;
}

V3 FuselagePoint(double phi, double z, double scale)
{
    const FuselageSection section = FuselageSectionAt(z);
    // Raising sine and cosine to 2/e makes the point satisfy the superellipse equation, since the
    // e-th powers become sin² and cos².
    const double power = 2.0 / section.exponent;
    const double x = section.halfWidth * SignedPower(std::sin(phi), power);
    const double cosine = -std::cos(phi);
    // Top and bottom heights may differ without a step, because y is 0 at the sides where the
    // choice switches.
    const double y = (cosine >= 0.0 ? section.top : section.bottom) * SignedPower(cosine, power);
    return {x * scale, section.centreY + y * scale, z};
}

V3 IntakeAxis(double z)
{
    const double f = std::clamp((z - kIntakeMouthZ) / (kIntakeEndZ - kIntakeMouthZ), 0.0, 1.0);
    return {1.1 - 0.3 * f * f, -0.45, z};
}

V3 IntakePoint(double a, double z, double scale)
{
    const double f = std::clamp((z - kIntakeMouthZ) / (kIntakeEndZ - kIntakeMouthZ), 0.0, 1.0);
    // The half size shrinks from 0.3 at the mouth to 0.195 at the end.
    const double taper = 1.0 - 0.35 * f * f;
    const double power = 2.0 / 3.0;  // a superellipse of exponent 3: nearly a rounded box
    const V3 axis = IntakeAxis(z);
    return {axis.x + 0.3 * taper * scale * SignedPower(std::sin(a), power),
            axis.y - 0.3 * taper * scale * SignedPower(std::cos(a), power), z};
}

LiftingSurface RightWing() { return {{0.9, -0.2, -2.2}, {6.05, -0.2, 2.5}, 5.8, 1.7, 0.055, false}; }
LiftingSurface Fin() { return {{0.0, 0.45, 2.3}, {0.0, 3.0, 5.1}, 4.1, 1.7, 0.06, true}; }
LiftingSurface RightTailplane() { return {{0.6, -0.05, 4.3}, {3.0, -0.05, 6.0}, 2.6, 1.3, 0.06, false}; }

V3 SurfacePoint(const LiftingSurface& surface, double u, double c, int side)
{
    const V3 leadingEdge = Lerp(surface.rootLeadingEdge, surface.tipLeadingEdge, u);
    const double chord = surface.rootChord + (surface.tipChord - surface.rootChord) * u;
    // Thickness follows the local chord, so the section thins towards the tip. Side 0 gives the
    // point midway between the two skins, which SurfaceUv relies on.
    const double offset = side * chord * AirfoilHalfThickness(c, surface.thickness);
    V3 p = leadingEdge + V3{0.0, 0.0, c * chord};
    if (surface.vertical)
        p.x += offset;
    else
        p.y += offset;
    return p;
}

Uv RegionUv(const UvRect& region, double fx, double fy)
{
    // fy runs down the picture while t runs up, so fy = 0 lands on t1.
    return {region.s0 + (region.s1 - region.s0) * fx, region.t1 - (region.t1 - region.t0) * fy};
}

Uv FuselageUv(double phi, double z)
{
    // phi is not wrapped: 0 and 2 pi are the same point on the belly but opposite edges of the
    // region.
    return RegionUv(kFuselageUv, phi / (2.0 * kPi), (z - kNoseTipZ) / (kTailZ - kNoseTipZ));
}

Uv SurfaceUv(const LiftingSurface& surface, const UvRect& region, double u, double c)
{
    // Rows of the region follow z from the root's leading edge to the later of the two trailing edges.
    const double zFront = std::min(surface.rootLeadingEdge.z, surface.tipLeadingEdge.z);
    // On the wing the root ends at z 3.6 and the tip at 4.2, so the tip decides. PlanformAt
    // computes the same range and must change with this.
    const double zBack = std::max(surface.rootLeadingEdge.z + surface.rootChord,
                                  surface.tipLeadingEdge.z + surface.tipChord);
    const V3 p = SurfacePoint(surface, u, c, 0);
    return RegionUv(region, u, (p.z - zFront) / (zBack - zFront));
}

Uv CanopyUv(double x, double z)
{
    return RegionUv(kCanopyUv, 0.5 + 0.5 * x / kCanopyRadii.x, 0.5 + 0.5 * (z - kCanopyCentre.z) / kCanopyRadii.z);
}
