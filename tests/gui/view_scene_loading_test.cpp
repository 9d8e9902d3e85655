// view_scene_loading_test.cpp -- what the view holds once its scene is loaded, and a scene with a model missing
#include "tests/gui/view_test_host.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <fstream>
#include <string>

namespace {

using namespace viewtest;

const char* const kSceneModels[] = {"ship1.kzm", "background.kzm", "laser.kzm", "explode.kzm", "shipexplode.kzm"};

int CountTextureLines(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    bool inTextures = false;
    int count = 0;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (inTextures && line == "[END]") {
            inTextures = false;
        } else if (inTextures) {
            ++count;
        } else if (line == "[TEXTURES]") {
            inTextures = true;
        }
    }
    return count;
}

int SceneTextureCount(const wxString& directory)
{
    int count = 2;  // the radar and the cockpit pictures
    for (const char* model : kSceneModels) {
        count += CountTextureLines(std::string(directory.utf8_str()) + "/" + model);
    }
    return count;
}

void ExpectPosition(const Ship& ship, float x, float y, float z)
{
    EXPECT_EQ(ship.GetMatrix()[12], x);
    EXPECT_EQ(ship.GetMatrix()[13], y);
    EXPECT_EQ(ship.GetMatrix()[14], z);
}

TEST(ViewSceneLoading, BundledSceneGivesSixtyFourShipsAndTheFirstThreePlaces)
{
    if (!wxDirExists(VEXA_SCENE_DIR)) {
        GTEST_SKIP() << "the bundled scene has not been generated";
    }
    ViewHost host(VEXA_SCENE_DIR);
    ASSERT_TRUE(host.IsShown());
    host.Frame().running = 0;
    TuTFormArea& view = host.View();
    ASSERT_EQ(view.IsSceneLoaded(), 1);

    for (int id = 0; id < kShipSlots; ++id) {
        EXPECT_EQ(view.GetShip(id).GetID(), id);
    }
    ExpectPosition(view.GetShip(0), 0.0f, 0.0f, 0.0f);
    ExpectPosition(view.GetShip(1), 0.0f, 0.0f, -15.0f);
    ExpectPosition(view.GetShip(2), 0.0f, 100.0f, -7.0f);
    EXPECT_EQ(view.GetShip(2).GetCoordinate(0), 180.0f);
    EXPECT_GT(view.GetShipRadius(), 0.0f);
    EXPECT_EQ(view.GetShip(63).boundRadius, view.GetShipRadius());
    EXPECT_EQ(view.GetTextureCount(), SceneTextureCount(VEXA_SCENE_DIR));
}

TEST(ViewSceneLoading, TexturesOfTheModelsFollowTheTwoPictures)
{
    SceneDir scene;
    WriteColourScene(scene);
    scene.WriteText("laser.kzm", KzmFile({"bolt.jpg", "glow.jpg"}, {}, {SquareRecords(0.5f, 0.0f, {1, 1, 1}, 1)}));
    scene.WriteText("explode.kzm", KzmFile({"atlas.jpg"}, {}, {SquareRecords(4.0f, 0.0f, kExplosionRed, 1)}));
    ViewHost host(scene.Path());
    ASSERT_TRUE(host.IsShown());
    EXPECT_EQ(host.View().GetTextureCount(), 5);
    EXPECT_EQ(host.View().GetShipRadius(), kTestShipRadius);
}

TEST(ViewSceneLoading, SceneWithoutLaserModelIsReportedAndStillPlays)
{
    SceneDir scene;
    WriteColourScene(scene);
    scene.Remove("laser.kzm");
    // A ship with one gun, so that shots fly without a model to draw them.
    scene.WriteText("ship1.kzm", KzmFile({}, {"0,0,0,5,0,0,1,1,1,1,1,1,0,600", "0,0,-1,0,0,-2,1,1,1,1,1,1,0,700"},
                                         {SquareRecords(5.0f, -3.0f, kHullGreen, 1)}));
    std::unique_ptr<ViewHost> host;
    wxTEST_DIALOG(host = std::make_unique<ViewHost>(scene.Path()), wxExpectModal<wxMessageDialog>(wxID_OK));
    ASSERT_TRUE(host->IsShown());
    TuTFormArea& view = host->View();
    ASSERT_EQ(view.IsSceneLoaded(), 1);

    StartGameWithShips(*host, 1);  // alone, so that no shot ends on a target
    view.GetShip(0).SetTrigger(1);
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(view.Tick(0.05f));
        ASSERT_TRUE(view.DrawFrame(0.05f));
    }
    EXPECT_GT(view.GetShip(0).GetLaser(0)->GetLife(), 0.0f) << "the game fires its invisible shots";
}

}  // namespace
