// view_test_host.h -- a game view on a scene directory, in a shown frame that owns the main window's game state
#pragma once

#include "app/game_pads.h"
#include "app/game_parameters.h"
#include "tests/gui/wait_until.h"
#include "tools/harness/round_start.h"
#include "tools/harness/temp_dir.h"
#include "view/new_game_settings.h"
#include "view/tu_t_form_area.h"

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace viewtest {

// The three pieces of game state that the main window shares with its view, owned by a frame that
// outlives the view just as the main window does.
class ViewHostFrame : public wxFrame {
public:
    ViewHostFrame(const wxString& scenePath, const wxSize& clientSize);

    int controlMode = 2;
    GameClock roundClock;
    int running = 1;
    GamePads pads;  // handed to the view as the main window hands in its own
    TuTFormArea* view = nullptr;
};

// Opens the frame, waits until the view is on screen with its scene loaded, and destroys the frame
// when it goes.
class ViewHost {
public:
    explicit ViewHost(const wxString& scenePath, const wxSize& clientSize = wxSize(200, 150));
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    ViewHostFrame& Frame() { return *m_frame; }
    TuTFormArea& View() { return *m_frame->view; }
    bool IsShown() const { return m_shown; }

private:
    ViewHostFrame* m_frame;
    bool m_shown;
};

// A temporary directory for a scene written by the test; removed with its files.
class SceneDir {
public:
    wxString Path() const { return wxString::FromUTF8(m_dir.String()); }
    void WriteText(const std::string& name, const std::string& text) const;
    // A flat-coloured picture, optionally with a border of another colour, saved as JPEG.
    void WritePicture(const std::string& name, const wxColour& inside, const wxColour& border = wxNullColour,
                      int borderWidth = 0) const;
    void Remove(const std::string& name) const;

private:
    TempDir m_dir;
};

struct Rgb {
    float r, g, b;
};

// One triangle record of a .kzm file, flat colour, normal +z, untextured unless texture is given.
std::string TriangleRecord(const std::array<float, 9>& corners, const Rgb& colour, int objectId, int texture = 0);
// The two triangles of the square |x|, |y| <= half at height z, facing +z.
std::string SquareRecords(float half, float z, const Rgb& colour, int objectId);
// A whole .kzm file from its texture lines, line records and triangle records.
std::string KzmFile(const std::vector<std::string>& textures, const std::vector<std::string>& lines,
                    const std::vector<std::string>& triangles);

// Scene colours that tell the stages of a frame apart.
constexpr Rgb kBackgroundBlue{0.0f, 0.0f, 1.0f};
constexpr Rgb kHullGreen{0.0f, 1.0f, 0.0f};
constexpr Rgb kExplosionRed{1.0f, 0.0f, 0.0f};
constexpr float kTestShipRadius = 5.0f;

// A complete scene of flat-coloured models: a blue background box round the origin; a ship whose
// green hull is a square of 10 x 10 three units ahead of its own centre, radius 5 and no guns; red
// square explosions; a cockpit picture, orange with a transparent centre; a dark green radar.
void WriteColourScene(const SceneDir& dir);

// Pixel of the back buffer of the current context, (0, 0) at the bottom left.
struct Pixel {
    unsigned char r, g, b;
};
Pixel ReadPixel(int x, int y);
// Pixels in the rectangle that are clearly the radar dots' red.
int CountRedDots(int x, int y, int width, int height);

// Puts a ship where the test wants it, alive, unturned.
void PutShip(TuTFormArea& view, int index, float x, float y, float z);

}  // namespace viewtest
