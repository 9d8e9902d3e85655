// model_canvas.h -- one scene model drawn as the game draws it, with the overlays, the faults in red and a camera
#pragma once

#include "tools/check/findings.h"
#include "tools/view/model_marks.h"
#include "tools/view/orbit_camera.h"
#include "tools/view/scene_stamp.h"
#include "tools/view/overlays.h"
#include "tools/view/viewed_scene.h"

#include <wx/glcanvas.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ModelCanvas : public wxGLCanvas {
public:
    explicit ModelCanvas(wxWindow* parent);
    ~ModelCanvas() override;

    // The scene to show and the checker's findings on it, which it read when its files were as checked
    // says; the models are read at the next paint, and when the files have changed since, changed() is
    // called, so that the checker and the drawing read the scene again.
    void ShowScene(const wxString& sceneDir, const std::vector<Finding>& findings, const SceneStamp& checked);
    void OnSceneChanged(std::function<void()> changed) { m_sceneChanged = std::move(changed); }
    // An empty view: no scene.
    void ShowNothing();
    // One of kSceneModelFiles, framed from its home view.
    void ShowModel(int sceneModel);
    int ShownModel() const { return m_shown; }
    // Highlights the place the finding names, showing its model, and turns the view towards it.
    void SelectFinding(const Finding& finding);
    void SetOverlays(const OverlaySwitches& overlays);
    const OverlaySwitches& Overlays() const { return m_overlays; }

    // Draws one frame into the back buffer without swapping; false while there is no context to draw with.
    bool DrawFrame();
    // The time the shown explosion's animation has run, on the game's explosion clock.
    float ExplosionAge() const { return m_explosionAge; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnAnimationTimer(wxTimerEvent& event);

    bool MakeCurrent();
    // Reads the scene's models if a scene waits to be read; needs the context current.
    void LoadPendingScene();
    void MarkFindings();
    bool ShowsExplosion() const;
    void AdvanceExplosion();
    void DrawShownModel();
    void DrawShipOverlays(const ViewedModel& shown, float size);

    std::unique_ptr<wxGLContext> m_context;
    bool m_glStateSet = false;
    ViewedScene m_scene;
    wxString m_sceneDir;
    bool m_scenePending = false;
    std::vector<Finding> m_findings;
    SceneStamp m_checked;
    std::function<void()> m_sceneChanged;
    std::array<ModelMarks, kSceneModelCount> m_faults;
    ModelMarks m_selection;
    int m_selectedModel = -1;
    Vec3f m_selectedPlace;
    bool m_hasSelectedPlace = false;

    int m_shown = kShipModelFile;
    OverlaySwitches m_overlays;
    OrbitCamera m_camera;
    wxPoint m_dragFrom;
    float m_explosionAge = 0.0f;
    wxStopWatch m_explosionClock;
    wxTimer m_animation;

    wxDECLARE_EVENT_TABLE();
};
