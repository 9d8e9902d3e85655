// overlays.cpp -- the sphere as a wire, parts in their own translucent colours, gun arrows, the origin, marks
#include "tools/view/overlays.h"

#include "view/fixed_gl_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <iterator>

namespace {

constexpr Colour3f kSphereColour{0.55f, 0.55f, 0.6f};
constexpr Colour3f kGunColour{0.2f, 1.0f, 0.2f};
constexpr Colour3f kOriginColour{0.3f, 0.8f, 1.0f};
// Part colours, none of them near the fault's red.
constexpr Colour3f kPartColours[] = {{0.2f, 0.6f, 1.0f}, {0.2f, 1.0f, 0.4f}, {1.0f, 0.9f, 0.2f}, {0.8f, 0.3f, 1.0f},
                                     {0.2f, 1.0f, 1.0f}, {1.0f, 0.4f, 0.8f}, {0.6f, 1.0f, 0.2f}, {0.5f, 0.5f, 1.0f}};
constexpr float kPartAlpha = 0.35f;
constexpr int kSphereSlices = 24;
constexpr int kSphereStacks = 16;
constexpr float kArrowLength = 0.4f;  // of `size`
constexpr float kArrowHead = 0.1f;
constexpr float kMarkLineWidth = 3.0f;
constexpr float kMarkPointSize = 9.0f;
constexpr float kEdgeShade = 0.5f;

// Overlays show their own colours, unlit and untextured, and leave the texture unbound as the frame expects.
class PlainColours {
public:
    PlainColours()
    {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_POLYGON_BIT |
                     GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
    }
    ~PlainColours() { glPopAttrib(); }
    PlainColours(const PlainColours&) = delete;
    PlainColours& operator=(const PlainColours&) = delete;
};

void Colour(const Colour3f& c, float alpha = 1.0f) { glColor4f(c.x, c.y, c.z, alpha); }

void Vertex(const Vec3f& p) { glVertex3f(p.x, p.y, p.z); }

Vec3f Along(const Vec3f& from, const Vec3f& direction, float length)
{
    return {from.x + direction.x * length, from.y + direction.y * length, from.z + direction.z * length};
}

// A shaft from `from` along the unit direction, with a head of two short barbs.
void Arrow(const Vec3f& from, const Vec3f& direction, float length)
{
    const Vec3f tip = Along(from, direction, length);
    // Any vector not parallel to the direction gives the barbs a side to lean to.
    const Vec3f side = std::fabs(direction.y) < 0.9f ? Vec3f{0.0f, 1.0f, 0.0f} : Vec3f{1.0f, 0.0f, 0.0f};
    const float head = length * kArrowHead / kArrowLength;
    glBegin(GL_LINES);
    Vertex(from);
    Vertex(tip);
    for (float lean : {-1.0f, 1.0f}) {
        Vertex(tip);
        Vertex(Along(Along(tip, direction, -head), side, lean * head * 0.5f));
    }
    glEnd();
}

void Triangle(const ModelTriangle& triangle)
{
    for (const ModelVertex& vertex : triangle.v) {
        Vertex(vertex.position);
    }
}

void SphereWire(const BoundingSphere& sphere)
{
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_LINE);
    glPushMatrix();
    glTranslatef(sphere.centre.x, sphere.centre.y, sphere.centre.z);
    // The hit test compares squares, so a negative radius works as its size.
    gluSphere(quadric, std::fabs(sphere.radius), kSphereSlices, kSphereStacks);
    glPopMatrix();
    gluDeleteQuadric(quadric);
}

bool IsMarkedTriangle(const TriangleLine& t, const ModelMarks& marks)
{
    return marks.parts.count(t.objectId) > 0 || marks.triangleLines.count(t.lineNumber) > 0;
}

// A gun record the loader read as a mount gets an arrow; one whose two points coincide gets a point.
void GunRecord(const LineRecord& record, float size)
{
    const ModelLine& l = record.line;
    const Vec3f d{l.end.x - l.start.x, l.end.y - l.start.y, l.end.z - l.start.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0.0f && std::isfinite(length)) {
        Arrow(l.start, {d.x / length, d.y / length, d.z / length}, kArrowLength * size);
    }
    glBegin(GL_POINTS);
    Vertex(l.start);
    glEnd();
}

void DrawMarks(const ViewedModel& viewed, const ModelMarks& marks, const Colour3f& colour, float size)
{
    Colour(colour);
    glBegin(GL_TRIANGLES);
    for (const TriangleLine& t : viewed.triangles) {
        if (IsMarkedTriangle(t, marks)) {
            Triangle(t.triangle);
        }
    }
    glEnd();
    // A triangle without an area fills nothing: its edges and corners show where it is.
    for (const TriangleLine& t : viewed.triangles) {
        Plane plane;
        if (IsMarkedTriangle(t, marks) && t.triangle.GetPlane(plane) == 0) {
            for (const GLenum mode : {GLenum(GL_LINE_LOOP), GLenum(GL_POINTS)}) {
                glBegin(mode);
                Triangle(t.triangle);
                glEnd();
            }
        }
    }
    for (const LineRecord& record : viewed.lineRecords) {
        if (marks.gunLines.count(record.lineNumber) > 0) {
            GunRecord(record, size);
        }
    }
    if (marks.sphere) {
        // The centre as well, so that a sphere of radius 0 shows too.
        const BoundingSphere sphere = viewed.model.GetBoundingSphere();
        SphereWire(sphere);
        glBegin(GL_POINTS);
        Vertex(sphere.centre);
        glEnd();
    }
}

// Marks lie over everything: a fault inside the hull is still seen.
void DrawMarksOnTop(const ViewedModel& viewed, const ModelMarks& marks, const Colour3f& colour, float size,
                    GLenum polygonMode)
{
    if (marks.Empty()) {
        return;
    }
    PlainColours plain;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    SetLineWidth(kMarkLineWidth);
    SetPointSize(kMarkPointSize);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
    DrawMarks(viewed, marks, colour, size);
}

// Darker edges keep the shape of a filled mark readable.
void DrawMarkedEdges(const ViewedModel& viewed, const ModelMarks& marks, const Colour3f& colour)
{
    PlainColours plain;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    SetLineWidth(1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    Colour({colour.x * kEdgeShade, colour.y * kEdgeShade, colour.z * kEdgeShade});
    glBegin(GL_TRIANGLES);
    for (const TriangleLine& t : viewed.triangles) {
        if (IsMarkedTriangle(t, marks)) {
            Triangle(t.triangle);
        }
    }
    glEnd();
}

}  // namespace

void DrawSphereWire(const BoundingSphere& sphere)
{
    PlainColours plain;
    Colour(kSphereColour);
    SphereWire(sphere);
}

void DrawCollisionParts(const Model& model)
{
    PlainColours plain;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (int i = 0; i < model.partCount; ++i) {
        if (model.parts[i] == nullptr) {
            continue;
        }
        Colour(kPartColours[i % std::size(kPartColours)], kPartAlpha);
        glBegin(GL_TRIANGLES);
        for (const auto& triangle : model.parts[i]->triangles) {
            Triangle(*triangle);
        }
        glEnd();
    }
}

void DrawGunArrows(const Model& model, float size)
{
    PlainColours plain;
    Colour(kGunColour);
    for (int i = 0; i < model.GetGunMountCount(); ++i) {
        const GunMount& gun = model.GetGunMounts()[i];
        Arrow(gun.position, gun.direction, kArrowLength * size);
    }
}

void DrawOrigin(float size)
{
    PlainColours plain;
    Colour(kOriginColour);
    const float half = 0.05f * size;
    glBegin(GL_LINES);
    for (const Vec3f& axis : {Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, Vec3f{0, 0, 1}}) {
        Vertex(Along(Vec3f(), axis, -half));
        Vertex(Along(Vec3f(), axis, half));
    }
    glEnd();
}

void DrawMarksFilled(const ViewedModel& viewed, const ModelMarks& marks, const Colour3f& colour, float size)
{
    DrawMarksOnTop(viewed, marks, colour, size, GL_FILL);
    DrawMarkedEdges(viewed, marks, colour);
}

void DrawMarksOutlined(const ViewedModel& viewed, const ModelMarks& marks, const Colour3f& colour, float size)
{
    DrawMarksOnTop(viewed, marks, colour, size, GL_LINE);
}
