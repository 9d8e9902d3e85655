// tu_t_form_area.h -- the game view: the OpenGL canvas that owns the scene, the ships and the round
#pragma once

#include "model/geometry.h"
#include "model/model.h"
#include "model/object_array.h"
#include "sim/ship.h"

#include <wx/glcanvas.h>
#include <wx/stopwatch.h>

#include <climits>
#include <memory>

class TuTForm;

class TuTFormArea : public wxGLCanvas {
public:
    TuTFormArea(TuTForm* parent, wxWindowID id, int* controlMode, wxStopWatch* roundClock, int* running,
                const wxString& scenePath, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name);
    ~TuTFormArea() override;

    // Makes the view's context current; false while there is none that can be used, which is
    // the case until the canvas is on screen.
    bool MakeContextCurrent();

private:
    void LoadScene();
    void DrawScene();
    void SetViewportAndProjection(int width, int height);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    std::unique_ptr<wxGLContext> m_context;  // the program's only OpenGL context

    unsigned int m_shipCount = 4;  // ships taking part: the first m_shipCount of m_ships
    wxString m_scenePath;
    float m_fullThrottle = 100.0f;
    float m_shipRadius = 0.0f;
    // Set by each New Game; until the first one, the start-up game never runs out of time.
    int m_timeLimit = INT_MAX;
    int m_minuteCount = 0;
    float m_secondAccum = 0.0f;
    int m_playerKind = 0;  // 0 the player flies ship 0, 1 the AI pilot does
    int m_aiEnabled = 0;
    int m_cameraShip = 0;
    int* m_controlMode = nullptr;  // these three point into the main window, which outlives the view
    int* m_running = nullptr;
    wxStopWatch* m_roundClock = nullptr;
    wxStopWatch m_renderClock;
    Matrix4f m_shipMatrix = Matrix4f::Identity();
    int m_sceneLoaded = 0;
    GLuint m_textureIds[kTextureTableSize] = {};  // entry 0 is 0: no texture
    int m_textureCount = 0;
    Model m_background;
    Model m_explosionModels[2];  // 0 hit explosion, 1 ship explosion
    Model m_shipModels[10];      // only entry 2 holds a model
    Model m_laserModel;
    ObjectArray<Ship> m_ships;  // ship i has id i; ship 0 is the player's

    wxDECLARE_EVENT_TABLE();
};
