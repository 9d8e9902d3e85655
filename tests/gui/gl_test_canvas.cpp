// gl_test_canvas.cpp -- frame, canvas and context for tests that draw with real OpenGL
#include "tests/gui/gl_test_canvas.h"

#include "tests/gui/wait_until.h"
#include "view/pixel_format.h"

#include <wx/frame.h>

#include <GL/gl.h>

// Builds a frame, a canvas in it and a context on the canvas, each needing the one before, and
// makes the context current once the canvas is on screen.
GlTestCanvas::GlTestCanvas(int width, int height)
    : m_frame(new wxFrame(nullptr, wxID_ANY, "GL test")),
      m_canvas(new wxGLCanvas(m_frame, GamePixelFormat(), wxID_ANY, wxDefaultPosition, wxSize(width, height))),
      m_context(new wxGLContext(m_canvas))
{
    m_frame->SetClientSize(width, height);
    m_frame->Show();
}

GlTestCanvas::~GlTestCanvas()
{
    // No window owns the context, whereas the canvas goes with its parent frame.
    delete m_context;
    m_frame->Destroy();
}

bool GlTestCanvas::MakeCurrent()
{
    // The short circuit keeps SetCurrent from running before the canvas is shown.
    if (!WaitUntil([this] { return m_canvas->IsShownOnScreen(); }) || !m_context->IsOK() ||
        !m_context->SetCurrent(*m_canvas)) {
        return false;
    }
    const wxSize size = m_canvas->GetClientSize();
    glViewport(0, 0, size.x, size.y);
    return true;
}
