// gl_test_canvas.h -- a shown frame with an OpenGL canvas whose context tests can make current
#pragma once

#include <wx/glcanvas.h>

class wxFrame;

// The game view's pixel format. The frame is destroyed with the helper. A context can be made current
// only once the canvas is on screen.
class GlTestCanvas {
public:
    explicit GlTestCanvas(int width = 64, int height = 64);
    ~GlTestCanvas();
    GlTestCanvas(const GlTestCanvas&) = delete;
    GlTestCanvas& operator=(const GlTestCanvas&) = delete;

    wxGLCanvas* Canvas() const { return m_canvas; }
    // Waits (pumping events) until the canvas is shown, makes the context current and sets the
    // viewport to the whole canvas. False when the canvas never shows or the context fails.
    bool MakeCurrent();

private:
    wxFrame* m_frame;
    wxGLCanvas* m_canvas;
    wxGLContext* m_context;
};
