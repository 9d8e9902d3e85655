// fight_bench.cpp -- the shown 64-ship fight that the frame and real-time benches share
#include "tools/bench/fight_bench.h"

#include "tools/bench/bench_scene.h"
#include "tools/harness/round_start.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace {

// Builds one shown game window on the bundled scene and hands it to the benchmarks. The first call
// of Get or Shared starts the toolkit, looks for the scene, shows the frame, loads the scene and
// flies the warm-up fight. Later calls give the same result, null included. Ticking and drawing
// are separate calls, so a bench can time either alone, and both use a fixed step instead of the
// clock.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;  // ten seconds of fight: shots, sparks and explosions under way
constexpr double kShowTimeoutSeconds = 5.0;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The toolkit for the frame benchmarks, started on first use; false without a display.
bool StartToolkit()
{
    static const bool started = [] {
        // wxEntryStart takes the application object that is already set, so this has to come
        // first.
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

}  // namespace

// The main window's share of the game state, owned by the frame that outlives the view.
class BenchFrame : public wxFrame {
public:
    explicit BenchFrame(const wxString& scene) : wxFrame(nullptr, wxID_ANY, "vexa-bench")
    {
        // The view is handed the addresses of these members, whose initialisers have all run
        // before this body starts.
        view = new TuTFormArea(this, -1, &controlMode, &roundClock, &running, scene, wxDefaultPosition,
                               wxDefaultSize, 0, "TestGLCanvas");
        SetClientSize(kWidth, kHeight);
    }

    int controlMode = 2;
    GameClock roundClock;
    int running = 1;
    TuTFormArea* view = nullptr;
};


FightBench* FightBench::Get(benchmark::State& state)
{
    FightBench* bench = Shared();
    if (bench == nullptr) {
        state.SkipWithError(Failure().c_str());
    }
    return bench;
}

FightBench* FightBench::Shared()
{
    // Make runs once, even when it fails: the null is kept, and each later Get skips its benchmark
    // with the same stored reason.
    static FightBench* bench = Make(Failure());
    return bench;
}

std::string& FightBench::Failure()
{
    static std::string failure;
    return failure;
}

TuTFormArea& FightBench::View() { return *m_frame->view; }

void FightBench::Tick() { View().Tick(kFrameSeconds); }

void FightBench::DrawCombatFrame()
{
    View().DrawFrame(kFrameSeconds);
    Present();
}

void FightBench::DrawUnavoidableFrame()
{
    View().DrawBackgroundAndCockpit();
    Present();
}

FightBench* FightBench::Make(std::string& why)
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
    auto* bench = new FightBench(scene);
    // The constructor can't return a failure, so it stops early with the scene unloaded, and this
    // check turns that into a null bench.
    if (!bench->View().IsSceneLoaded()) {
        why = "the view never showed";
        return nullptr;
    }
    return bench;
}

FightBench::FightBench(const wxString& scene) : m_frame(new BenchFrame(scene))
{
    m_frame->Show();
    const GameClock clock;
    // Showing a window takes effect through events, so wxYield has to run them between looks;
    // after five seconds the loop gives up.
    while (!View().IsShownOnScreen() && clock.Seconds() < kShowTimeoutSeconds) {
        wxYield();
        wxMilliSleep(5);
    }
    View().LoadScene();
    if (!View().IsSceneLoaded()) {
        return;
    }
    // glGetString needs a current OpenGL context, so this waits until the scene has loaded.
    m_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ReadGameParameters(scene + "/param.txt", m_params);
    StartFight();
}

void FightBench::StartRound(int minutes)
{
    ::StartRound(View(), kFleetSize, minutes, kComputerFliesShip0, m_params);
}

void FightBench::StartFight()
{
    StartRound();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        Tick();
        DrawCombatFrame();
    }
}

void FightBench::Present()
{
    // The software rasteriser finishes the frame before it is shown.
    glFinish();
    View().SwapBuffers();
}
