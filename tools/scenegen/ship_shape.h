// ship_shape.h -- the fighter's outline: fuselage sections, lifting surfaces and where each lands on the hull picture
//
// Everything here is in design coordinates: the nose points to -z, +y is up, the fuselage axis is
// the z axis. The model file shifts the whole ship so that the pilot's eye (kPilotEye) becomes
// the model's origin, since the game's camera sits at the origin of the camera ship.
#pragma once

#include "vector3.h"

constexpr V3 kPilotEye{0.0, 0.95, -3.4};

constexpr double kNoseTipZ = -9.0;
constexpr double kNoseBaseZ = -4.0;  // where the nose rounding ends
constexpr double kTailZ = 7.0;       // nozzle exit
constexpr double kNozzleDepthZ = 6.2;

// Fuselage cross-section at z: a superellipse |x/w|^e + |y/h|^e = 1 with different top and bottom heights.
struct FuselageSection {
    double halfWidth;
    double top;
    double bottom;
    double centreY;
    double exponent;
};
FuselageSection FuselageSectionAt(double z);
// phi runs from the belly (0) up the right side (pi/2) over the top (pi) and down the left side.
V3 FuselagePoint(double phi, double z, double scale = 1.0);

// A tapered lifting surface between a root and a tip section, both airfoils.
struct LiftingSurface {
    V3 rootLeadingEdge;
    V3 tipLeadingEdge;
    double rootChord;
    double tipChord;
    double thickness;  // maximum thickness as a fraction of the chord
    bool vertical;     // true: the span runs along +y (a fin); false: along x (a wing)
};
LiftingSurface RightWing();
LiftingSurface Fin();
LiftingSurface RightTailplane();
// Point at spanwise fraction u (0 root, 1 tip) and chordwise fraction c (0 leading edge, 1 trailing
// edge) on the upper (side +1) or lower (side -1) surface; for a fin "upper" is the right side.
V3 SurfacePoint(const LiftingSurface& surface, double u, double c, int side);

// Air intakes on the flanks under the wing roots: boxy ducts from an open mouth back into the fuselage.
constexpr double kIntakeMouthZ = -2.7;
constexpr double kIntakeEndZ = 1.8;
constexpr double kIntakeLipScale = 0.8;
constexpr double kIntakeDepth = 0.35;
// The right intake's skin at around-angle a (0 under it, pi/2 on its outer side, pi on top) and z.
V3 IntakePoint(double a, double z, double scale = 1.0);
V3 IntakeAxis(double z);

// The wingtip rail: a slim cylinder along z with a pointed front.
constexpr V3 kRailFront{6.15, -0.2, 0.9};
constexpr double kRailLength = 3.9;
constexpr double kRailRadius = 0.14;

// Canopy: an ellipsoid sunk into the fuselage top.
constexpr V3 kCanopyCentre{0.0, 0.72, -3.4};
constexpr V3 kCanopyRadii{0.6, 0.55, 1.9};

// Gun muzzles, design coordinates: the pair on the nose first, then the pair on the wingtip rails.
constexpr V3 kGunPositions[4] = {{0.8, -0.25, -6.6}, {-0.8, -0.25, -6.6}, kRailFront, {-6.15, -0.2, 0.9}};

// Regions of the hull picture in texture coordinates (t = 1 is the top edge of the picture).
struct UvRect {
    double s0, t0, s1, t1;
};
constexpr UvRect kFuselageUv{0.0, 0.0, 0.5, 1.0};
constexpr UvRect kWingUv{0.5, 0.5, 1.0, 1.0};
constexpr UvRect kFinUv{0.5, 0.25, 1.0, 0.5};
constexpr UvRect kTailplaneUv{0.5, 0.0, 0.75, 0.25};
constexpr UvRect kCanopyUv{0.75, 0.125, 0.875, 0.25};
constexpr UvRect kMetalUv{0.875, 0.125, 1.0, 0.25};
constexpr UvRect kNozzleUv{0.75, 0.0, 1.0, 0.125};

struct Uv {
    double s, t;
};
Uv FuselageUv(double phi, double z);
// Planform mapping of a lifting surface: spanwise fraction to s, chordwise position (z) to t.
Uv SurfaceUv(const LiftingSurface& surface, const UvRect& region, double u, double c);
Uv CanopyUv(double x, double z);
Uv RegionUv(const UvRect& region, double fx, double fy);  // fx, fy in 0..1 across the region
