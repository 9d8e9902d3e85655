// view_test_host.cpp -- a game view on a scene directory, in a shown frame that owns the main window's game state
#include "tests/gui/view_test_host.h"

#include <wx/filefn.h>
#include <wx/image.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace viewtest {

namespace {

// Builds small scenes as text model files and JPEG pictures, shows a game view on them and reads
// back what was drawn. WriteColourScene turns faces, squares and a marker into record strings,
// KzmFile wraps these in sections, and SceneDir puts the result on disk. ViewHost then opens a
// frame on that directory, so the scene has to be written before the host is built. ReadPixel and
// CountRedDots read the back buffer of the current GL context, so they belong after the drawing
// and before the buffers are swapped.
constexpr float kBackgroundHalf = 3000.0f;
constexpr int kPictureSize = 64;

// At most six significant digits: 0.5 gives "0.5". The longest results, such as -1.17549e-38, take
// 12 characters and fit the buffer.
std::string Number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

struct Point {
    float x, y, z;
};

// The background box's faces all look inwards: each is the far face turned about x or y.
Point Turn(const Point& p, int axis, int quarterTurns)
{
    Point q = p;
    // Adding 4 keeps the remainder from going negative for counts down to -4, so -1 makes three
    // turns.
    for (int k = 0; k < (quarterTurns + 4) % 4; ++k) {
        // About x, +z goes to -y; about y, +z goes to +x. Swaps and sign changes bring no rounding
        // into the corners.
        q = axis == 0 ? Point{q.x, -q.z, q.y} : Point{q.z, q.y, -q.x};
    }
    return q;
}

// Corners and normal take the same turn, so the normal keeps pointing at the origin: axis 1 with
// one turn moves the face from z = -3000, normal +z, to x = -3000, normal +x.
std::string BoxFaceRecords(int axis, int quarterTurns)
{
    const float h = kBackgroundHalf;
    const Point corners[4] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}};
    Point p[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = Turn(corners[k], axis, quarterTurns);
    }
    const Point n = Turn({0.0f, 0.0f, 1.0f}, axis, quarterTurns);
    auto triangle = [&](const Point& a, const Point& b, const Point& c) {
        std::ostringstream record;
        for (const Point& v : {a, b, c}) {
            record << Number(v.x) << ',' << Number(v.y) << ',' << Number(v.z) << ',';
        }
        for (int k = 0; k < 3; ++k) {
            record << Number(kBackgroundBlue.r) << ',' << Number(kBackgroundBlue.g) << ','
                   << Number(kBackgroundBlue.b) << ',';
        }
        for (int k = 0; k < 3; ++k) {
            record << Number(n.x) << ',' << Number(n.y) << ',' << Number(n.z) << ',';
        }
        // Texture, six numbers and object id, the same tail as in TriangleRecord; both builders
        // write 35 fields and must keep the same order.
        record << "0,0,0,0,0,0,0,1";
        return record.str();
    };
    return triangle(p[0], p[1], p[2]) + "\n" + triangle(p[0], p[2], p[3]);
}

// Two end points, seven fixed numbers and the object id: 14 fields for the [LINES] section.
std::string MarkerRecord(const Point& start, const Point& end, int objectId)
{
    std::ostringstream record;
    record << Number(start.x) << ',' << Number(start.y) << ',' << Number(start.z) << ',' << Number(end.x) << ','
           << Number(end.y) << ',' << Number(end.z) << ",1,1,1,1,1,1,0," << objectId;
    return record.str();
}

}  // namespace

ViewHostFrame::ViewHostFrame(const wxString& scenePath, const wxSize& clientSize)
    : wxFrame(nullptr, wxID_ANY, "view test")
{
    roundClock.Restart();
    view = new TuTFormArea(this, -1, &controlMode, &roundClock, &running, scenePath, wxDefaultPosition,
                           wxDefaultSize, 0, "TestGLCanvas");
    view->SetPads(&pads);
    // wxFrame stretches its only child over the client area, which gives the view the size that
    // ViewHost waits for.
    SetClientSize(clientSize);
}

ViewHost::ViewHost(const wxString& scenePath, const wxSize& clientSize)
    : m_frame(new ViewHostFrame(scenePath, clientSize))
{
    m_frame->Show();
    // Showing and sizing finish only as events are handled. On a timeout m_shown becomes false but
    // construction carries on, so a test has to ask IsShown().
    m_shown = WaitUntil([this, clientSize] {
        return m_frame->view->IsShownOnScreen() && m_frame->view->GetClientSize() == clientSize;
    });
    // Usually the first paint has loaded it already.
    m_frame->view->LoadScene();
}

ViewHost::~ViewHost()
{
    // Destroy() leaves the deletion of a top-level window to idle time, so the frame and its view
    // can outlive this host until the next idle turn.
    m_frame->Destroy();
}

void SceneDir::WriteText(const std::string& name, const std::string& text) const
{
    m_dir.Write(name, text);
}

void SceneDir::WritePicture(const std::string& name, const wxColour& inside, const wxColour& border,
                            int borderWidth) const
{
    wxImage picture(kPictureSize, kPictureSize);
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // A width of 16 leaves pixels 16 to 47 as the inside; a width of 0 makes no border.
            const bool inBorder = x < borderWidth || y < borderWidth || x >= kPictureSize - borderWidth ||
                                  y >= kPictureSize - borderWidth;
            const wxColour& c = inBorder && border.IsOk() ? border : inside;
            picture.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    }
    // JPEG loses detail, and top quality keeps the flat colours close to those asked for. Saving
    // needs the JPEG handler of wxWidgets to be registered.
    picture.SetOption(wxIMAGE_OPTION_QUALITY, 100);
    picture.SaveFile(wxString::FromUTF8(m_dir.File(name)), wxBITMAP_TYPE_JPEG);
}

void SceneDir::Remove(const std::string& name) const
{
    wxRemoveFile(wxString::FromUTF8(m_dir.File(name)));
}

std::string TriangleRecord(const std::array<float, 9>& corners, const Rgb& colour, int objectId, int texture)
{
    std::ostringstream record;
    for (float v : corners) {
        record << Number(v) << ',';
    }
    for (int k = 0; k < 3; ++k) {
        record << Number(colour.r) << ',' << Number(colour.g) << ',' << Number(colour.b) << ',';
    }
    for (int k = 0; k < 3; ++k) {
        record << "0,0,1,";
    }
    record << texture << ",0,0,1,0,1,1," << objectId;
    return record.str();
}

std::string SquareRecords(float half, float z, const Rgb& colour, int objectId)
{
    const float h = half;
    // Both triangles run counter-clockwise seen from +z, in agreement with the normal that
    // TriangleRecord writes.
    return TriangleRecord({-h, -h, z, h, -h, z, h, h, z}, colour, objectId) + "\n" +
           TriangleRecord({-h, -h, z, h, h, z, -h, h, z}, colour, objectId);
}

std::string KzmFile(const std::vector<std::string>& textures, const std::vector<std::string>& lines,
                    const std::vector<std::string>& triangles)
{
    std::ostringstream file;
    file << "ver3data=3\nnumlines=" << lines.size() << "\nnumtriangles=" << triangles.size()
         << "\nnumtextures=" << textures.size() << "\n";
    // An empty list still gets its heading and [END]. One entry may hold several lines, as those
    // from SquareRecords do, so only the last newline is added here.
    auto block = [&file](const char* name, const std::vector<std::string>& records) {
        file << name << "\n";
        for (const std::string& record : records) {
            file << record << "\n";
        }
        file << "[END]\n";
    };
    block("[TEXTURES]", textures);
    block("[LINES]", lines);
    block("[TRIANGLES]", triangles);
    return file.str();
}

void WriteColourScene(const SceneDir& dir)
{
    std::vector<std::string> box;
    // Four turns about x give the far, top, near and bottom faces, two about y the sides. The
    // first pair is spelled out because the bare braces take their type from it.
    for (const auto& [axis, turns] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}}) {
        box.push_back(BoxFaceRecords(axis, turns));
    }
    dir.WriteText("background.kzm", KzmFile({}, {}, box));
    // The marker's length, from the centre to (5, 0, 0), carries the radius.
    const std::string sphere = MarkerRecord({0, 0, 0}, {kTestShipRadius, 0, 0}, 600);
    dir.WriteText("ship1.kzm", KzmFile({}, {sphere}, {SquareRecords(5.0f, -3.0f, kHullGreen, 1)}));
    dir.WriteText("laser.kzm", KzmFile({}, {}, {SquareRecords(0.5f, 0.0f, {1, 1, 1}, 1)}));
    dir.WriteText("explode.kzm", KzmFile({}, {}, {SquareRecords(4.0f, 0.0f, kExplosionRed, 1)}));
    dir.WriteText("shipexplode.kzm", KzmFile({}, {}, {SquareRecords(4.0f, 0.0f, kExplosionRed, 1)}));
    dir.WritePicture("cabine.jpg", wxColour(255, 128, 0));
    dir.WritePicture("cabine_alpha.jpg", *wxBLACK, *wxWHITE, kPictureSize / 4);
    dir.WritePicture("radar.jpg", wxColour(0, 100, 0));
}

Pixel ReadPixel(int x, int y)
{
    Pixel pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

int CountRedDots(int x, int y, int width, int height)
{
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height);
    // Rows must be packed without padding to match the vector: at the default alignment of 4, a
    // row of 5 pixels would take 16 bytes instead of 15.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int count = 0;
    for (const Pixel& p : pixels) {
        // The cockpit's orange (255, 128, 0) fails on green, while pure red passes, so an
        // explosion inside the rectangle would count too.
        count += p.r > 150 && p.g < 80 && p.b < 80;
    }
    return count;
}

void PutShip(TuTFormArea& view, int index, float x, float y, float z)
{
    view.GetShip(index).Place(x, y, z, Vec3f{}, 0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace viewtest
