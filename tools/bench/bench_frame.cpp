// bench_frame.cpp -- the game view's frame in a 64-ship fight, against the frame that no game can avoid
#include "app/game_parameters.h"
#include "dialogs/new_game_settings.h"
#include "model/texture.h"
#include "tools/bench/bench_goals.h"
#include "tools/bench/bench_scene.h"
#include "view/gl_model_load_host.h"
#include "view/object_draw.h"
#include "view/overlay_quad.h"
#include "view/tu_t_form_area.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <string>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;  // ten seconds of fight: shots, sparks and explosions under way
constexpr long kShowTimeoutMs = 5000;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The toolkit for the frame benchmarks, started on first use; false without a display.
bool StartToolkit()
{
    static const bool started = [] {
        wxApp::SetInstance(new BenchApp);
        static char name[] = "vexa-bench";
        char* argv[] = {name, nullptr};
        int argc = 1;
        if (!wxEntryStart(argc, argv)) {
            return false;
        }
        wxInitAllImageHandlers();
        return true;
    }();
    return started;
}

// The main window's share of the game state, owned by the frame that outlives the view.
class BenchFrame : public wxFrame {
public:
    explicit BenchFrame(const wxString& scene) : wxFrame(nullptr, wxID_ANY, "vexa-bench")
    {
        roundClock.Start(0);
        view = new TuTFormArea(this, -1, &controlMode, &roundClock, &running, scene, wxDefaultPosition,
                               wxDefaultSize, 0, "TestGLCanvas");
        SetClientSize(kWidth, kHeight);
    }

    int controlMode = 2;
    wxStopWatch roundClock;
    int running = 1;
    TuTFormArea* view = nullptr;
};

// A shown 1024 x 768 game view on the bundled scene with 64 ships fighting, made once for all frame
// benchmarks, and the floor's own copies of the background and the cockpit picture.
class FrameBench {
public:
    // Null, with the reason in why, when there is no display or no scene.
    static FrameBench* Get(std::string& why)
    {
        static std::string failure;
        static FrameBench* bench = Make(failure);
        why = failure;
        return bench;
    }

    TuTFormArea& View() { return *m_frame->view; }

    void Tick() { View().Tick(kFrameSeconds); }

    void DrawCombatFrame()
    {
        View().DrawFrame(kFrameSeconds);
        Present();
    }

    // Clear, background, cockpit, swap: what every frame of the game must cost.
    void DrawUnavoidableFrame()
    {
        View().MakeContextCurrent();
        FrameTextures textures{0, m_textureIds};
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawOpaqueObject(m_background.body, textures);
        glClear(GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-1.0, 1.0, -1.0, 1.0, -2.0, 2.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glEnable(GL_ALPHA_TEST);
        glDepthMask(GL_FALSE);
        DrawOverlayQuad(m_textureIds[1]);
        glDepthMask(GL_TRUE);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_LIGHTING);
        glBindTexture(GL_TEXTURE_2D, 0);  // the view's frames start from texture 0
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        Present();
    }

    std::string Renderer() const { return m_renderer; }

private:
    static FrameBench* Make(std::string& why)
    {
        if (!StartToolkit()) {
            why = "no display";
            return nullptr;
        }
        const wxString scene = BenchSceneDirectory();
        if (!wxFileExists(scene + "/ship1.kzm")) {
            why = "no bundled scene at " + scene.ToStdString() + " (build the target scene)";
            return nullptr;
        }
        auto* bench = new FrameBench(scene);
        if (!bench->View().IsSceneLoaded()) {
            why = "the view never showed";
            return nullptr;
        }
        return bench;
    }

    explicit FrameBench(const wxString& scene) : m_frame(new BenchFrame(scene))
    {
        m_frame->Show();
        wxStopWatch clock;
        while (!View().IsShownOnScreen() && clock.Time() < kShowTimeoutMs) {
            wxYield();
            wxMilliSleep(5);
        }
        View().LoadScene();
        if (!View().IsSceneLoaded()) {
            return;
        }
        m_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        GlModelLoadHost host;
        LoadTexture(scene + "/cabine.jpg", m_textureIds[++m_textureCount]);
        m_background.Load(scene + "/background.kzm", m_textureIds, m_textureCount, host);
        StartFight();
    }

    void StartFight()
    {
        NewGameSettings settings;
        settings.shipCount = kShipSlots;
        settings.playerKind = 1;  // the computer flies ship 0 too
        settings.timeMinutes = 240;
        View().StartNewGame(settings, GameParameters());
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            Tick();
            DrawCombatFrame();
        }
    }

    // The software rasteriser finishes the frame before it is shown.
    void Present()
    {
        glFinish();
        View().SwapBuffers();
    }

    BenchFrame* m_frame;
    Model m_background;
    GLuint m_textureIds[kTextureTableSize] = {};
    int m_textureCount = 0;
    std::string m_renderer;
};

template <typename DrawFrame>
void RunFrames(benchmark::State& state, DrawFrame draw)
{
    std::string why;
    FrameBench* bench = FrameBench::Get(why);
    if (bench == nullptr) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench->Tick();
        state.ResumeTiming();
        draw(*bench);
    }
    state.SetLabel(bench->Renderer());
}

void BM_CombatFrame(benchmark::State& state)
{
    RunFrames(state, [](FrameBench& bench) { bench.DrawCombatFrame(); });
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond);

void BM_UnavoidableFrame(benchmark::State& state)
{
    RunFrames(state, [](FrameBench& bench) { bench.DrawUnavoidableFrame(); });
}
BENCHMARK(BM_UnavoidableFrame)->Unit(benchmark::kMillisecond);

const bool kGoal = RegisterGoal("frame", "BM_CombatFrame", "BM_UnavoidableFrame");

}  // namespace
