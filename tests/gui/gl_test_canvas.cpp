// gl_test_canvas.cpp -- frame, canvas and context for tests that draw with real OpenGL
#include "tests/gui/gl_test_canvas.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <GL/gl.h>

namespace {

constexpr long kShowTimeoutMs = 5000;

wxGLAttributes CanvasAttributes()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attributes;
}

}  // namespace

GlTestCanvas::GlTestCanvas(int width, int height)
    : m_frame(new wxFrame(nullptr, wxID_ANY, "GL test")),
      m_canvas(new wxGLCanvas(m_frame, CanvasAttributes(), wxID_ANY, wxDefaultPosition, wxSize(width, height))),
      m_context(new wxGLContext(m_canvas))
{
    m_frame->SetClientSize(width, height);
    m_frame->Show();
}

GlTestCanvas::~GlTestCanvas()
{
    delete m_context;
    m_frame->Destroy();
}

bool GlTestCanvas::MakeCurrent()
{
    wxStopWatch clock;
    while (!m_canvas->IsShownOnScreen() && clock.Time() < kShowTimeoutMs) {
        wxYield();
        wxMilliSleep(5);
    }
    if (!m_canvas->IsShownOnScreen() || !m_context->IsOK() || !m_context->SetCurrent(*m_canvas)) {
        return false;
    }
    const wxSize size = m_canvas->GetClientSize();
    glViewport(0, 0, size.x, size.y);
    return true;
}
