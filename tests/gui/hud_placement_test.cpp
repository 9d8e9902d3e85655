// hud_placement_test.cpp -- the HUD on the bundled cockpit: at every window size and in every state its lines keep
// off the cockpit's panels, its sight and the radars; the hull bar reads over a dark and a bright picture
#include "model/picture.h"
#include "model/scene_files.h"
#include "tests/gui/game_session.h"
#include "tests/gui/hud_clear.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/view_test_host.h"
#include "view/hud.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace viewtest;

std::vector<Pixel> ReadView(int width, int height)
{
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool Differ(const Pixel& a, const Pixel& b) { return a.r != b.r || a.g != b.g || a.b != b.b; }

// The same for the view's HUD, which draws nothing outside the boxes it gives.
void ExpectLinesClear(TuTFormArea& view, const CockpitOver& cockpit, int width, int height)
{
    view.ShowHud(false);
    // The first frame moves the ships by what the ticks before it left pending.
    ASSERT_TRUE(view.DrawFrame(0.0f));
    ASSERT_TRUE(view.DrawFrame(0.0f));
    const std::vector<Pixel> without = ReadView(width, height);
    view.ShowHud(true);
    ASSERT_TRUE(view.DrawFrame(0.0f));
    const std::vector<Pixel> with = ReadView(width, height);

    const PixelBox sight = cockpit.Sight();
    ASSERT_FALSE(sight.IsEmpty()) << "the bundled cockpit has a sight";
    const std::vector<PixelBox> shown = ExpectBoxesClear(view.GetHud(), cockpit, sight, width, height);
    int outside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const bool inBox = std::any_of(shown.begin(), shown.end(), [x, y](const PixelBox& b) {
                return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
            });
            outside += Differ(with[i], without[i]) && !inBox ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0) << "pixels the HUD drew outside its lines' boxes";
}

TEST(HudPlacement, NoLineLiesOverTheCockpitsPanelsItsSightOrTheRadarsInAnyStateAtAnySize)
{
    TestScene scene;
    CopyBundledSceneWithItsTuning(scene);
    PixelBudget budget;
    const PictureFile alpha =
        ReadPicture(CompanionPath(scene.Path() + "/" + kCockpitPictureName), kMaxPictureSide, budget);
    ASSERT_EQ(alpha.status, PictureStatus::Read);
    const TempDir replays;
    const wxString replay = wxString::FromUTF8(replays.File("round.vexa-replay"));
    {
        ViewHost host(scene.Path());
        ASSERT_TRUE(host.IsShown());
        StartRound(host.View(), 4, 1);
        for (int i = 0; i < 30; ++i) {
            host.View().Tick(0.1f);
        }
        ASSERT_TRUE(host.View().SaveReplay(replay));
    }

    const struct {
        const char* name;
        std::function<void(TuTFormArea&, ViewHostFrame&)> enter;
    } states[] = {
        {"before the first New Game", [](TuTFormArea&, ViewHostFrame&) {}},
        {"a round, paused, muted, in ship 1's cockpit",
         [](TuTFormArea& view, ViewHostFrame&) {
             StartRound(view, 4, 1);
             PressKeyToHandler(view, 'M');
             PressKeyToHandler(view, 'C');
             view.SetPaused(true);
         }},
        {"watching, paused, muted, in ship 1's cockpit",
         [&replay](TuTFormArea& view, ViewHostFrame&) {
             ASSERT_EQ(view.WatchReplay(replay, GameParameters()), "");
             view.SetPaused(true);
         }},
        {"the round over, destroyed",
         [](TuTFormArea& view, ViewHostFrame& frame) {
             view.StopWatching();
             frame.running = 0;
             view.GetShip(1).DMd.alive = 0;
         }},
    };
    const struct {
        const char* name;
        wxSize size;
    } sizes[] = {{"small", {320, 240}},   {"default", {800, 600}}, {"large", {1240, 960}},
                 {"wide", {1240, 360}},   {"tall", {360, 960}}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        ViewHost host(scene.Path(), size.size);
        ASSERT_TRUE(host.IsShown());
        TuTFormArea& view = host.View();
        ASSERT_TRUE(WaitUntil([&] {
            GLint viewport[4] = {};
            if (view.MakeContextCurrent()) {
                glGetIntegerv(GL_VIEWPORT, viewport);
            }
            return viewport[2] == size.size.x && viewport[3] == size.size.y;
        }));
        const CockpitOver cockpit(alpha.image, size.size.x, size.size.y);
        for (const auto& state : states) {
            SCOPED_TRACE(state.name);
            state.enter(view, host.Frame());
            ExpectLinesClear(view, cockpit, size.size.x, size.size.y);
        }
    }
}

// A picture of the test's own: a thin frame, so that the window reaches into the radars' corners, and a sight that
// is an open ring, wide enough to hold a line.
TEST(HudPlacement, OnAThinFrameWithAnOpenRingTheLinesKeepOffTheRadarsAndTheRing)
{
    constexpr int kSide = 100, kFrame = 3, kPixels = 600;
    constexpr double kRing = 30.0, kRingHalfWidth = 1.5;
    PicturePixels picture;  // top row first, as a file holds it
    picture.width = picture.height = kSide;
    CockpitCover cover;  // rows up the view
    cover.width = cover.height = kSide;
    cover.alpha.resize(kSide * kSide);
    for (int row = 0; row < kSide; ++row) {
        for (int x = 0; x < kSide; ++x) {
            const double fromCentre = std::hypot(x + 0.5 - kSide / 2, row + 0.5 - kSide / 2);
            const bool frame = std::min({x, row, kSide - 1 - x, kSide - 1 - row}) < kFrame;
            const unsigned char alpha = frame || std::fabs(fromCentre - kRing) < kRingHalfWidth ? 255 : 0;
            picture.rgb.insert(picture.rgb.end(), 3, alpha);
            cover.alpha[static_cast<size_t>(kSide - 1 - row) * kSide + x] = alpha;
        }
    }
    SceneDir scene;
    WriteColourScene(scene);
    ViewHost host(scene.Path(), wxSize(kPixels, kPixels));
    ASSERT_TRUE(host.IsShown());
    StartRound(host.View(), 4, 1);
    PressKeyToHandler(host.View(), 'M');
    host.View().SetPaused(true);
    Hud hud;
    hud.SetCockpit(cover);
    ASSERT_TRUE(host.View().MakeContextCurrent());
    hud.Draw(host.View(), kPixels, kPixels, 0.0f);
    constexpr int kRingOut = static_cast<int>((kRing + kRingHalfWidth) * kPixels / kSide);
    const PixelBox ring{kPixels / 2 - kRingOut, kPixels / 2 - kRingOut, 2 * kRingOut, 2 * kRingOut};
    ExpectBoxesClear(hud, CockpitOver(picture, kPixels, kPixels), ring, kPixels, kPixels);
}

// Pixels of the bar that stand out from the background: its length can be seen from end to end.
void ExpectBarStandsOut(const PixelBox& bar, unsigned char background)
{
    ASSERT_FALSE(bar.IsEmpty());
    std::vector<Pixel> pixels(static_cast<size_t>(bar.width) * bar.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(bar.x, bar.y, bar.width, bar.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const auto standsOut = [background](const Pixel& p) {
        return std::max({std::abs(p.r - background), std::abs(p.g - background), std::abs(p.b - background)}) > 80;
    };
    // Within a pixel of the end: a light outline reads on the dark, the dark backing inside it on the bright.
    const auto endStandsOut = [&](int x, int inwards) {
        for (int y = 0; y < bar.height; ++y) {
            if (standsOut(pixels[static_cast<size_t>(y) * bar.width + x]) ||
                standsOut(pixels[static_cast<size_t>(y) * bar.width + x + inwards])) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(endStandsOut(0, 1)) << "its start";
    EXPECT_TRUE(endStandsOut(bar.width - 1, -1)) << "its end";
    EXPECT_GE(std::count_if(pixels.begin(), pixels.end(), standsOut), bar.width);
}

TEST(HudHullBar, ReadsOverADarkAndABrightPictureEmptyOrFull)
{
    SceneDir scene;
    WriteColourScene(scene);
    ViewHost host(scene.Path(), wxSize(480, 360));
    ASSERT_TRUE(host.IsShown());
    StartRound(host.View(), 4, 1);
    Ship& ship = host.View().GetShip(0);
    Hud hud;  // with no cockpit picture: the whole view its window
    for (const int damage : {0, 8}) {
        ship.DMd.Damage = damage;
        for (const unsigned char background : {0, 255}) {
            SCOPED_TRACE(testing::Message() << "damage " << damage << " over " << int(background));
            ASSERT_TRUE(host.View().MakeContextCurrent());
            glClearColor(background / 255.0f, background / 255.0f, background / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            hud.Draw(host.View(), 480, 360, 0.0f);
            ExpectBarStandsOut(hud.HullBar(), background);
        }
    }
}

}  // namespace
