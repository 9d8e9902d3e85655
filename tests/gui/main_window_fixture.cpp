// main_window_fixture.cpp -- temporary scene directories and the main window's life in GUI tests
#include "tests/gui/main_window_fixture.h"

#include "app/my_app.h"
#include "model/scene_files.h"
#include "app/tu_t_form.h"
#include "dialogs/config_store.h"
#include "view/tu_t_form_area.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/weakref.h>

#include <filesystem>

namespace {

// Valid models without content, so that the game view loads its scene without a message.
constexpr const char* kEmptyModel = "ver3data=3\nnumlines=0\nnumtriangles=0\nnumtextures=0\n";

}  // namespace

// The header's extern declaration gives this const pointer external linkage; without it the name
// would be local to this file.
const char* const kTestParamText =
    "paramversion=1.0\n"
    "# test scene\n"
    "laser_velocity=600.5\n"
    "laser_life=2.5\n"
    "laser_b=0.25\n"
    "laser_mode=1\n"
    "gun_times=0.1,0.3,0.9\n"
    "ship_mass=12\n"
    "ship_limit_u=700,710,720,90\n"
    "ship_lb=-1,-1.5,-2.5,-3\n"
    "ship_hb=-90,-91,-92,-93\n"
    "ship_death=6.5\n"
    "AI_pilot_tolprecision=0.5,2.0,3\n"
    "AI_pilot_anticipation=0.25,1.5,2\n"
    "AI_pilot_reaction=0.75,1.25,1\n";

// Passing std::nullopt gives a scene with the model files but no param.txt.
TestScene::TestScene(const std::optional<std::string>& paramText)
{
    if (paramText) {
        WriteParamFile(*paramText);
    }
    for (const char* model : kSceneModelFiles) {
        m_dir.Write(model, kEmptyModel);
    }
    // The old value has to be read before the write below replaces it; m_previousKey stays empty
    // when there was no entry.
    wxConfigBase* config = wxConfigBase::Get();
    wxString previous;
    if (config->Read(kScenePathKey, &previous)) {
        m_previousKey = previous;
    }
    config->Write(kScenePathKey, Path());
}

TestScene::~TestScene()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (m_previousKey) {
        config->Write(kScenePathKey, *m_previousKey);
    } else {
        // Deleting, rather than writing an empty string, makes a later Read report the entry as
        // absent again.
        config->DeleteEntry(kScenePathKey);
    }
}

void TestScene::WriteParamFile(const std::string& text) const
{
    m_dir.Write("param.txt", text);
}

void TestScene::RemoveParamFile() const
{
    // A file that is already gone is no error here: remove then just returns false.
    std::filesystem::remove(m_dir.File("param.txt"));
}

TuTForm* OpenMainWindow()
{
    TuTForm* frame = CreateMainWindow();
    frame->Show(true);
    // EXPECT_TRUE records a timeout but lets the function go on, so the caller still gets the
    // frame to close.
    EXPECT_TRUE(WaitUntil([frame] { return frame->GetView()->IsShownOnScreen(); })) << "the game view never showed";
    return frame;
}

void CloseMainWindow(TuTForm* frame)
{
    // Destroy() on a top-level window only queues the deletion for the event loop, so the weak
    // reference, which turns null when the frame dies, tells when it is done.
    wxWeakRef<TuTForm> alive(frame);
    if (!frame->IsBeingDeleted()) {
        frame->Destroy();
    }
    EXPECT_TRUE(WaitUntil([&alive] { return alive.get() == nullptr; })) << "the main window was not destroyed";
}
