// model_canvas.cpp -- one scene model drawn as the game draws it, with the overlays, the faults in red and a camera
#include "tools/view/model_canvas.h"

#include "model/explosion_clock.h"
#include "tools/view/finding_place.h"
#include "view/fixed_gl_state.h"
#include "view/object_draw.h"
#include "view/pixel_format.h"

#include <wx/dcclient.h>

#include <GL/gl.h>

namespace {

// Often enough for the ten atlas cells a second of an explosion.
constexpr int kAnimationMilliseconds = 30;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ModelCanvas, wxGLCanvas)
    EVT_PAINT(ModelCanvas::OnPaint)
    EVT_MOUSE_EVENTS(ModelCanvas::OnMouse)
    EVT_KEY_DOWN(ModelCanvas::OnKeyDown)
    EVT_TIMER(wxID_ANY, ModelCanvas::OnAnimationTimer)
wxEND_EVENT_TABLE()
// clang-format on

ModelCanvas::ModelCanvas(wxWindow* parent)
    : wxGLCanvas(parent, GamePixelFormat(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      m_context(std::make_unique<wxGLContext>(this)),
      m_animation(this)
{
}

// Clears the scene while the context is bound, because GL objects can be released only in a
// current context.
ModelCanvas::~ModelCanvas()
{
    if (MakeCurrent()) {
        m_scene.Clear();
    }
}

// Only stores what to show. The models are read once a context can be bound, in DrawFrame or
// SelectFinding, so this may be called while the canvas is still hidden.
void ModelCanvas::ShowScene(const wxString& sceneDir, const std::vector<Finding>& findings,
                            const SceneStamp& checked)
{
    m_sceneDir = sceneDir;
    m_findings = findings;
    m_checked = checked;
    m_scenePending = true;
    // The old selection refers to the previous scene's models.
    m_selection = ModelMarks();
    m_selectedModel = -1;
    m_hasSelectedPlace = false;
    Refresh();
}

void ModelCanvas::ShowNothing()
{
    if (MakeCurrent()) {
        m_scene.Clear();
    }
    // Cancels a load still waiting, which the next paint would otherwise carry out.
    m_scenePending = false;
    m_findings.clear();
    m_faults = {};
    m_selection = ModelMarks();
    Refresh();
}

void ModelCanvas::ShowModel(int sceneModel)
{
    m_shown = sceneModel;
    // Before a scene is loaded there is nothing to frame; LoadPendingScene calls this method again
    // after reading the models.
    if (m_scene.IsLoaded()) {
        m_camera.Frame(ReachOf(m_scene.Get(m_shown)));
    }
    m_explosionAge = 0.0f;
    m_explosionClock.Start();
    // Only explosions need steady repaints; the other models are redrawn on input or a change.
    if (ShowsExplosion()) {
        m_animation.Start(kAnimationMilliseconds);
    } else {
        m_animation.Stop();
    }
    Refresh();
}

void ModelCanvas::SelectFinding(const Finding& finding)
{
    // A finding may be selected right after ShowScene, before any paint, and its line can be
    // looked up only in loaded models.
    if (MakeCurrent()) {
        LoadPendingScene();
    }
    const FindingPlace place = PlaceOfFinding(finding.place, m_sceneDir);
    m_selection = ModelMarks();
    m_selectedModel = place.model;
    m_hasSelectedPlace = false;
    // A place outside the models drops the old highlight but leaves the shown model as it is.
    if (place.model < 0 || !m_scene.IsLoaded()) {
        Refresh();
        return;
    }
    // Skipped for the model already on show, so that its framing is kept. It has to precede
    // LookAt, as ShowModel frames the view anew.
    if (place.model != m_shown) {
        ShowModel(place.model);
    }
    const ViewedModel& viewed = m_scene.Get(place.model);
    MarkFinding(viewed, place.lineNumber, finding.lines, m_selection);
    m_hasSelectedPlace = PlaceOfLine(viewed, place.lineNumber, m_selectedPlace);
    if (m_hasSelectedPlace) {
        m_camera.LookAt(m_selectedPlace);
    }
    Refresh();
}

void ModelCanvas::SetOverlays(const OverlaySwitches& overlays)
{
    m_overlays = overlays;
    Refresh();
}

// Callers must skip their GL work when this returns false.
bool ModelCanvas::MakeCurrent()
{
    // The context can be bound only to a canvas that is on screen.
    return m_context->IsOK() && IsShownOnScreen() && m_context->SetCurrent(*this);
}

void ModelCanvas::LoadPendingScene()
{
    if (!m_scenePending) {
        return;
    }
    // Cleared before the callback below, so that a ShowScene called from there can set it again
    // and have its scene read at the next paint.
    m_scenePending = false;
    m_scene.Load(m_sceneDir);
    MarkFindings();
    ShowModel(m_shown);
    // A save between the checker's read and this one: the marks would not match the drawing.
    if (m_sceneChanged && StampOf(m_sceneDir) != m_checked) {
        m_sceneChanged();
    }
}

// Each finding that names a line of a model marks what that line is in the model.
void ModelCanvas::MarkFindings()
{
    m_faults = {};
    for (const Finding& finding : m_findings) {
        const FindingPlace place = PlaceOfFinding(finding.place, m_sceneDir);
        if (place.model >= 0 && place.lineNumber > 0) {
            MarkFinding(m_scene.Get(place.model), place.lineNumber, finding.lines, m_faults[place.model]);
        }
    }
}

bool ModelCanvas::ShowsExplosion() const
{
    return m_shown == kHitExplosionModelFile || m_shown == kShipExplosionModelFile;
}

// The game's clock, looped: an explosion that ends starts again.
void ModelCanvas::AdvanceExplosion()
{
    // Milliseconds since the last frame or the last ShowModel, turned into seconds: 30 becomes
    // 0.03. The stopwatch restarts each time, so no interval counts twice.
    const float dt = float(m_explosionClock.Time()) * 0.001f;
    m_explosionClock.Start();
    if (ShowsExplosion()) {
        AdvanceExplosionClock(dt, m_explosionAge);
    }
}

bool ModelCanvas::DrawFrame()
{
    if (!MakeCurrent()) {
        return false;
    }
    // GL state belongs to the context, so it is set once, at the first frame that has the context
    // bound.
    if (!m_glStateSet) {
        SetFixedGlState();
        m_glStateSet = true;
    }
    LoadPendingScene();
    SetPixelScale(GetContentScaleFactor());
    // The viewport is in physical pixels: a client area of 800 by 600 at scale 2 gives 1600 by
    // 1200.
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    glViewport(0, 0, size.x, size.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Still true, so that OnPaint swaps in the cleared buffer and an old picture does not remain.
    if (!m_scene.IsLoaded()) {
        return true;
    }
    AdvanceExplosion();
    m_camera.Apply(size.x, size.y);
    if (ShowsExplosion()) {
        // The game shows an explosion facing the camera.
        m_camera.ApplyFacing();
    }
    const ViewedModel& shown = m_scene.Get(m_shown);
    const float reach = ReachOf(shown);
    DrawShownModel();
    if (m_shown == kShipModelFile) {
        DrawShipOverlays(shown, reach);
    }
    if (m_overlays.origin) {
        DrawOrigin(reach);
    }
    DrawMarksFilled(shown, m_faults[m_shown], kFaultColour, reach);
    // The selection may belong to another model than the one shown, whose lines its marks would
    // not fit.
    if (m_selectedModel == m_shown) {
        DrawMarksOutlined(shown, m_selection, kSelectionColour, reach);
    }
    return true;
}

// As the game's frame: the body lit and opaque, then the glows and the explosions added translucent on top.
void ModelCanvas::DrawShownModel()
{
    const Model& model = m_scene.Get(m_shown).model;
    FrameTextures textures{0, m_scene.TextureTable()};
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_ALPHA_TEST);
    if (!ShowsExplosion()) {
        DrawOpaqueObject(model.body, textures);
    }
    // Translucent surfaces are still tested against the body's depth but write none, so they do
    // not hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    if (ShowsExplosion()) {
        // Over everything else, as in the game.
        glDisable(GL_DEPTH_TEST);
        DrawExplosionObject(model.body, m_explosionAge, textures);
        glEnable(GL_DEPTH_TEST);
    } else {
        DrawTranslucentObject(model.transparentBody, textures);
    }
    // SetFixedGlState runs only once, so the state changed above must be put back for the next
    // frame. With the depth mask left off, glClear would not clear the depth buffer.
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ModelCanvas::DrawShipOverlays(const ViewedModel& shown, float size)
{
    if (m_overlays.parts) {
        DrawCollisionParts(shown.model);
    }
    if (m_overlays.sphere) {
        DrawSphereWire(shown.model.GetBoundingSphere());
    }
    if (m_overlays.guns) {
        DrawGunArrows(shown.model, size);
    }
}

void ModelCanvas::OnPaint(wxPaintEvent&)
{
    // A paint handler must create this even when nothing is drawn, or the area stays invalid and
    // some platforms keep sending paint events.
    wxPaintDC dc(this);
    if (DrawFrame()) {
        SwapBuffers();
    }
}

void ModelCanvas::OnMouse(wxMouseEvent& event)
{
    if (event.LeftDown()) {
        m_dragFrom = event.GetPosition();
        // Key events go to the focused window, so the Home key works after a click here.
        SetFocus();
    } else if (event.Dragging() && event.LeftIsDown()) {
        const wxPoint now = event.GetPosition();
        m_camera.Orbit(now.x - m_dragFrom.x, now.y - m_dragFrom.y);
        // Orbit takes the movement since the previous event, not since the button went down.
        m_dragFrom = now;
        Refresh();
    } else if (event.GetWheelRotation() != 0 && event.GetWheelDelta() > 0) {
        // One full wheel notch gives 1 or -1 and finer wheels give fractions; the check on the
        // delta prevents a division by zero.
        m_camera.Zoom(float(event.GetWheelRotation()) / float(event.GetWheelDelta()));
        Refresh();
    }
    event.Skip();
}

void ModelCanvas::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_HOME) {
        m_camera.Reset();
        Refresh();
    }
    event.Skip();
}

void ModelCanvas::OnAnimationTimer(wxTimerEvent&)
{
    // Only asks for a repaint. DrawFrame advances the age by measured time, so late or merged
    // ticks do not slow the explosion.
    Refresh();
}
