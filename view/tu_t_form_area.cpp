// tu_t_form_area.cpp -- the game view's construction, OpenGL context, resize and the frame around each paint
#include "view/tu_t_form_area.h"

#include "view/hud.h"
#include "view/pixel_format.h"

#include <wx/cursor.h>
#include <wx/dcclient.h>

#include <GL/glu.h>

namespace {

constexpr double kFieldOfViewDegrees = 20.0;
constexpr double kNearPlane = 1.0;
constexpr double kFarPlane = 20000.0;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TuTFormArea, wxGLCanvas)
    EVT_SIZE(TuTFormArea::OnSize)
    EVT_PAINT(TuTFormArea::OnPaint)
    EVT_LEFT_DOWN(TuTFormArea::OnMouseDown)
    EVT_LEFT_UP(TuTFormArea::OnMouseUp)
    EVT_MIDDLE_DOWN(TuTFormArea::OnMouseDown)
    EVT_MIDDLE_UP(TuTFormArea::OnMouseUp)
    EVT_RIGHT_DOWN(TuTFormArea::OnMouseDown)
    EVT_RIGHT_UP(TuTFormArea::OnMouseUp)
    wx__DECLARE_EVT0(wxEVT_AUX1_DOWN, wxMouseEventHandler(TuTFormArea::OnMouseDown))
    wx__DECLARE_EVT0(wxEVT_AUX1_UP, wxMouseEventHandler(TuTFormArea::OnMouseUp))
    wx__DECLARE_EVT0(wxEVT_AUX2_DOWN, wxMouseEventHandler(TuTFormArea::OnMouseDown))
    wx__DECLARE_EVT0(wxEVT_AUX2_UP, wxMouseEventHandler(TuTFormArea::OnMouseUp))
    EVT_ERASE_BACKGROUND(TuTFormArea::OnEraseBackground)
    EVT_MOTION(TuTFormArea::OnMouseMotion)
    EVT_IDLE(TuTFormArea::OnIdle)
    EVT_KEY_DOWN(TuTFormArea::OnKeyDown)
    EVT_KEY_UP(TuTFormArea::OnKeyUp)
    EVT_KILL_FOCUS(TuTFormArea::OnKillFocus)
    EVT_TIMER(kPadTimerId, TuTFormArea::OnPadTimer)
    EVT_TIMER(kFrameTimerId, TuTFormArea::OnFrameTimer)
wxEND_EVENT_TABLE()
// clang-format on

TuTFormArea::TuTFormArea(wxWindow* parent, wxWindowID id, int* controlMode, GameClock* roundClock, int* running,
                         const wxString& scenePath, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxGLCanvas(parent, GamePixelFormat(), id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, name),
      m_context(std::make_unique<wxGLContext>(this)),
      m_scenePath(scenePath),
      m_padTimer(this, kPadTimerId),
      m_frameTimer(this, kFrameTimerId),
      m_hud(std::make_unique<Hud>())
{
    LoadScene();
    m_controlMode = controlMode;
    m_running = running;
    m_roundClock = roundClock;
    // Loading time does not count in the first frame.
    m_renderClock.Restart();
    SetCursor(wxCursor(wxCURSOR_ARROW));
    SetFocus();
}

TuTFormArea::~TuTFormArea() = default;

bool TuTFormArea::MakeContextCurrent()
{
    // The context can be bound only to a canvas that is on screen.
    if (!m_context->IsOK() || !IsShownOnScreen()) {
        return false;
    }
    return m_context->SetCurrent(*this);
}

void TuTFormArea::SetViewportAndProjection(const wxSize& logicalSize)
{
    // OpenGL draws in physical pixels, which a high-DPI desktop scales the toolkit's logical ones into.
    const wxSize physical = ToPhys(logicalSize);
    const int width = physical.x;
    int height = physical.y;
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfViewDegrees, static_cast<double>(width) / height, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
}

void TuTFormArea::OnSize(wxSizeEvent& event)
{
    // The canvas itself still resizes its drawing surface.
    event.Skip();
    if (!MakeContextCurrent()) {
        return;
    }
    SetViewportAndProjection(event.GetSize());
}

void TuTFormArea::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!MakeContextCurrent()) {
        return;
    }
    if (m_sceneLoaded == 0) {
        LoadScene();
    }
    SyncSwapWithDisplay();
    // From the start of one frame to the start of the next, so that the buffer swap counts too. A paused
    // game's explosions and sparks stand still.
    const auto dt = static_cast<float>(m_renderClock.Lap());
    DrawFrame(m_paused ? 0.0f : dt);
    SwapBuffers();
}

void TuTFormArea::OnEraseBackground(wxEraseEvent&)
{
    // Nothing: the toolkit must never clear the canvas before a paint.
}
