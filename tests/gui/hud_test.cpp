// hud_test.cpp -- the HUD's wording, its texts and hull bar on the real view's pixels, and its texture uploads
#include "tests/gui/gl_call_recorder.h"
#include "tests/gui/view_test_host.h"
#include "view/hud.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

using namespace viewtest;

TEST(HudTexts, TimeLeftReadsAsMinutesAndSecondsRoundedUp)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {900.0, "15:00"}, {899.2, "15:00"}, {61.0, "1:01"}, {59.5, "1:00"},
        {0.4, "0:01"},    {0.0, "0:00"},    {-3.0, "0:00"}, {14400.0, "240:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTimeLeft(c.seconds), c.text) << c.seconds;
    }
}

TEST(HudTexts, PlacesReadAsOrdinals)
{
    const struct {
        int n;
        const char* text;
    } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},
                 {12, "12th"}, {13, "13th"}, {21, "21st"}, {42, "42nd"}, {63, "63rd"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Ordinal(c.n), c.text);
    }
}

TEST(HudTexts, EachStateOfTheRoundAndTheShipHasItsWords)
{
    HudFacts facts;
    facts.phase = RoundPhase::Running;
    facts.secondsLeft = 125.0;
    facts.kills = 3;
    facts.deaths = 1;
    facts.place = 2;
    facts.shipCount = 4;
    facts.gunMode = 2;
    HudTexts texts = MakeHudTexts(facts);
    EXPECT_EQ(texts.time, "2:05");
    EXPECT_EQ(texts.cockpit, "");
    EXPECT_EQ(texts.score, "Kills 3  Deaths 1");
    EXPECT_EQ(texts.place, "2nd of 4");
    EXPECT_EQ(texts.hull, "Hull");
    EXPECT_EQ(texts.guns, "Gun 2  Speed full");
    EXPECT_EQ(texts.paused, "");
    EXPECT_EQ(texts.muted, "");

    facts.phase = RoundPhase::NotStarted;
    EXPECT_EQ(MakeHudTexts(facts).time, "File > New Game (Alt+F, N) starts a round");
    facts.phase = RoundPhase::Over;
    EXPECT_EQ(MakeHudTexts(facts).time, "Round over");

    facts.cameraShip = 5;
    facts.humanFlies = false;
    facts.alive = false;
    facts.thrustFraction = 0.5f;
    facts.paused = true;
    facts.muted = true;
    texts = MakeHudTexts(facts);
    EXPECT_EQ(texts.cockpit, "Ship 5 - computer pilot");
    EXPECT_EQ(texts.hull, "Destroyed");
    EXPECT_EQ(texts.guns, "Gun 2  Speed half");
    EXPECT_EQ(texts.paused, "Paused - P to resume");
    EXPECT_EQ(texts.muted, "Muted");
    facts.thrustFraction = 0.3f;
    EXPECT_EQ(MakeHudTexts(facts).guns, "Gun 2  Speed 30%");
}

constexpr int kWidth = 480;
constexpr int kHeight = 360;

// A rectangle of the view in pixels, (0, 0) at the bottom left.
struct Area {
    int x, y, width, height;
};

// Where the HUD puts its texts at this size, with room to spare: the top centre, the bottom corners.
constexpr Area kTimeArea{kWidth / 3, kHeight - 40, kWidth / 3, 40};
constexpr Area kTopRight{2 * kWidth / 3, kHeight - 40, kWidth / 3, 40};
constexpr Area kBottomLeft{0, 0, kWidth / 3, 50};
constexpr Area kBottomRight{2 * kWidth / 3, 0, kWidth / 3, 50};
constexpr Area kCentre{kWidth / 3, kHeight / 3, kWidth / 3, kHeight / 3};
// The hull bar: a sixth of the width from the bottom-left margin, a line of text high.
constexpr Area kHullBar{6, 6, kWidth / 6 - 2, 10};

std::vector<Pixel> ReadArea(const Area& area)
{
    std::vector<Pixel> pixels(static_cast<size_t>(area.width) * area.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool SamePixels(const std::vector<Pixel>& a, const std::vector<Pixel>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Pixel& p, const Pixel& q) { return p.r == q.r && p.g == q.g && p.b == q.b; });
}

// Light grey to white: only the HUD's text draws it over the test scene's blue, green and orange.
int CountTextPixels(const Area& area)
{
    int count = 0;
    for (const Pixel& p : ReadArea(area)) {
        count += p.r > 190 && p.g > 190 && p.b > 190;
    }
    return count;
}

// The bar's fill, bright over the darkened backing.
int CountBarFill(const Area& area)
{
    int count = 0;
    for (const Pixel& p : ReadArea(area)) {
        count += std::max({p.r, p.g, p.b}) > 150;
    }
    return count;
}

int CountBarRed(const Area& area)
{
    int count = 0;
    for (const Pixel& p : ReadArea(area)) {
        count += p.r > 150 && p.g < 80 && p.b < 80;
    }
    return count;
}

int CountUploads(const GlCallRecorder& recorder)
{
    return recorder.Count("glTexImage2D") + recorder.Count("glTexSubImage2D");
}

class HudTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteColourScene(m_scene);
        m_host = std::make_unique<ViewHost>(m_scene.Path(), wxSize(kWidth, kHeight));
        ASSERT_TRUE(m_host->IsShown());
        // Four ships, ship 0 at the origin; the tests tick by hand, never through the idle loop.
        StartGameWithShips(*m_host, 4);
        PutShip(View(), 0, 0.0f, 0.0f, 0.0f);
    }

    TuTFormArea& View() { return m_host->View(); }
    void Draw() { ASSERT_TRUE(View().DrawFrame(0.0f)); }

    // A press and a release of the key, as the toolkit delivers them to the view.
    void PressKey(int keyCode)
    {
        for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
            wxKeyEvent key(type);
            key.m_keyCode = keyCode;
            key.SetEventObject(&View());
            View().HandleWindowEvent(key);
        }
    }

    SceneDir m_scene;
    std::unique_ptr<ViewHost> m_host;
};

TEST_F(HudTest, TextsSitAtTheEdgesAndHTakesThemAwayPixelForPixel)
{
    const Area whole{0, 0, kWidth, kHeight};
    ASSERT_TRUE(View().IsHudShown()) << "on from the start";
    PressKey('H');
    ASSERT_FALSE(View().IsHudShown());
    Draw();
    const std::vector<Pixel> without = ReadArea(whole);
    const std::vector<Pixel> centreWithout = ReadArea(kCentre);
    for (const Area& area : {kTimeArea, kTopRight, kBottomLeft, kBottomRight}) {
        EXPECT_EQ(CountTextPixels(area), 0) << "the test scene has no white of its own";
    }

    PressKey('H');
    ASSERT_TRUE(View().IsHudShown());
    Draw();
    EXPECT_GT(CountTextPixels(kTimeArea), 20) << "time left, top centre";
    EXPECT_GT(CountTextPixels(kBottomLeft), 40) << "hull, gun mode and speed, bottom left";
    EXPECT_GT(CountTextPixels(kBottomRight), 40) << "score and place, bottom right";
    EXPECT_TRUE(SamePixels(ReadArea(kCentre), centreWithout)) << "the centre stays clear";
    EXPECT_EQ(CountTextPixels(kTopRight), 0) << "nothing top right while the sound plays";

    PressKey('M');
    ASSERT_TRUE(View().IsMuted());
    Draw();
    EXPECT_GT(CountTextPixels(kTopRight), 20) << "Muted, top right";
    PressKey('M');
    ASSERT_FALSE(View().IsMuted());

    View().SetPaused(true);
    Draw();
    EXPECT_GT(CountTextPixels(kCentre), 40) << "Paused, in the middle";
    View().SetPaused(false);

    PressKey('H');
    Draw();
    EXPECT_TRUE(SamePixels(ReadArea(whole), without)) << "hidden, the HUD leaves the frame as it was, state and all";
}

TEST_F(HudTest, HullBarGrowsWithTheDamageAndTurnsRedAtDeath)
{
    Ship& ship = View().GetShip(0);
    int lastFill = -1;
    for (const int damage : {0, 3, 6, 8}) {
        ship.DMd.Damage = damage;
        Draw();
        const int fill = CountBarFill(kHullBar);
        EXPECT_GT(fill, lastFill) << "damage " << damage;
        lastFill = fill;
    }
    EXPECT_EQ(CountBarRed(kHullBar), 0);
    ship.DMd.alive = 0;
    Draw();
    EXPECT_GT(CountBarRed(kHullBar), lastFill / 2) << "a destroyed ship's bar is red from end to end";
}

TEST_F(HudTest, TimeLeftCountsDownWithTheRound)
{
    Draw();
    const std::vector<Pixel> start = ReadArea(kTimeArea);
    const double secondsLeft = View().GetSecondsLeft();
    ASSERT_TRUE(View().Tick(1.0f));
    EXPECT_DOUBLE_EQ(View().GetSecondsLeft(), secondsLeft - 1.0);
    Draw();
    EXPECT_FALSE(SamePixels(ReadArea(kTimeArea), start)) << "15:00 became 14:59";
}

TEST_F(HudTest, AFrameWithUnchangedTextsUploadsNoTexture)
{
    Draw();
    {
        GlCallRecorder recorder;
        Draw();
        EXPECT_EQ(CountUploads(recorder), 0);
    }
    View().GetShip(0).SetGunMode(2);
    GlCallRecorder recorder;
    Draw();
    EXPECT_EQ(CountUploads(recorder), 1) << "only the gun mode's line is rendered again";
}

TEST_F(HudTest, FactsComeFromTheCameraShipAndTheRound)
{
    const int kills[] = {2, 5, 2, 0};
    for (int i = 0; i < 4; ++i) {
        View().GetShip(i).SetKills(kills[i]);
    }
    HudFacts facts = ReadHudFacts(View());
    EXPECT_EQ(facts.phase, RoundPhase::Running);
    EXPECT_EQ(facts.place, 2) << "ships with as many kills share a place";
    EXPECT_TRUE(facts.humanFlies);

    PressKey('C');
    PressKey('C');
    PressKey('C');
    facts = ReadHudFacts(View());
    EXPECT_EQ(facts.cameraShip, 3);
    EXPECT_EQ(facts.place, 4);
    EXPECT_FALSE(facts.humanFlies);

    m_host->Frame().running = 0;
    EXPECT_EQ(ReadHudFacts(View()).phase, RoundPhase::Over);
}

}  // namespace
