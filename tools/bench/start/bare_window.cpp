// bare_window.cpp -- vexa-bare-window: the least a toolkit program with an OpenGL canvas does before its first frame
#include "app/main_window_size.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>

namespace {

class ClearingCanvas : public wxGLCanvas {
public:
    explicit ClearingCanvas(wxWindow* parent) : wxGLCanvas(parent), m_context(this)
    {
        Bind(wxEVT_PAINT, &ClearingCanvas::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        SetCurrent(m_context);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers();
    }

    wxGLContext m_context;
};

class BareWindowApp : public wxApp {
public:
    bool OnInit() override
    {
        // The game's window size: presenting a frame of that size is part of what no start can avoid.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "vexa-bare-window", wxDefaultPosition, DefaultWindowSize());
        new ClearingCanvas(frame);
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareWindowApp);
