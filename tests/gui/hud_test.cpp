// hud_test.cpp -- the HUD's wording, its texts and hull bar on the real view's pixels, and its texture uploads
#include "tests/gui/gl_call_recorder.h"
#include "tests/gui/keyboard.h"
#include "tests/gui/view_test_host.h"
#include "view/hud.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

using namespace viewtest;

// Rounding up keeps a running round from reading 0:00: 0.4 seconds still show 0:01, and 59.5 carry
// over to 1:00. Time below zero holds at 0:00, and minutes run on past an hour, so 14400 seconds
// read 240:00.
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

// The last digit picks the ending, as in 21st, 42nd and 63rd, except that 11, 12 and 13 take "th".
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
    // One set of facts is changed step by step, so each check also rests on the values set before
    // it. Fields not yet set keep their defaults, such as the thrust that reads as "Speed full".
    HudFacts facts;
    facts.phase = RoundPhase::Running;
    facts.secondsLeft = 125.0;
    facts.kills = 3;
    facts.deaths = 1;
    facts.place = 2;
    facts.shipCount = 4;
    facts.gunMode = 2;
    HudTexts texts = MakeHudTexts(facts);
    // 125 seconds are two minutes and five seconds; the seconds keep two digits.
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
    // From here the facts change while texts keeps what was made just above; the later checks on
    // texts still read that copy.
    facts.pilotsFly = false;  // before the first New Game, and after a round
    EXPECT_EQ(MakeHudTexts(facts).cockpit, "Ship 5 - no pilot");
    // pilotsFly is still false here, so not taking part has to win over having no pilot. It also
    // empties the score and the place.
    facts.takingPart = false;  // the camera stayed on a ship of a larger earlier round
    EXPECT_EQ(MakeHudTexts(facts).cockpit, "Ship 5 - not in this round");
    EXPECT_EQ(MakeHudTexts(facts).score, "");
    EXPECT_EQ(MakeHudTexts(facts).place, "");
    facts.pilotsFly = facts.takingPart = true;
    EXPECT_EQ(texts.hull, "Destroyed");
    EXPECT_EQ(texts.guns, "Gun 2  Speed half");
    EXPECT_EQ(texts.paused, "Paused - P to resume");
    EXPECT_EQ(texts.muted, "Muted");
    // A half has a word of its own, while 0.3 is written as a percentage.
    facts.thrustFraction = 0.3f;
    EXPECT_EQ(MakeHudTexts(facts).guns, "Gun 2  Speed 30%");
}

// This size divides evenly by the fractions used below: 480 / 3 is 160, 480 / 8 is 60 and 3 * 360
// / 4 is 270.
constexpr int kWidth = 480;
constexpr int kHeight = 360;

// A rectangle of the view in pixels, (0, 0) at the bottom left.
struct Area {
    int x, y, width, height;
};

// The test scene's cockpit leaves the middle half of the view clear each way; the HUD keeps inside it. Where
// it puts its texts at this size, with room to spare: the top centre, the bottom corners.
constexpr Area kTimeArea{kWidth / 3, 3 * kHeight / 4 - 40, kWidth / 3, 40};
// Spans x 300 to 359, while kTimeArea reaches x 319. A check for no text here therefore also needs
// the time to end before x = 300.
constexpr Area kTopRight{5 * kWidth / 8, 3 * kHeight / 4 - 40, kWidth / 8, 40};
constexpr Area kBottomLeft{kWidth / 4, kHeight / 4, kWidth / 4, 50};
constexpr Area kBottomRight{kWidth / 2, kHeight / 4, kWidth / 4, 50};
// Spans y 140 to 219: it starts where the bottom areas end and stops 10 pixels below kTimeArea.
constexpr Area kCentre{kWidth / 3, kHeight / 4 + 50, kWidth / 3, kHeight / 4 - 10};
// The hull bar: a sixth of the window's width from its bottom-left margin, a line of text high.
constexpr Area kHullBar{kWidth / 4 + 16, kHeight / 4 + 14, kWidth / 12 - 16, 3};

std::vector<Pixel> ReadArea(const Area& area)
{
    std::vector<Pixel> pixels(static_cast<size_t>(area.width) * area.height);
    // By default OpenGL pads rows to a multiple of four bytes. A row of 10 pixels has 30 bytes but
    // would take 32, and the read would run past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // Reads from whichever context is current, so the view's has to be current by now.
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool SamePixels(const std::vector<Pixel>& a, const std::vector<Pixel>& b)
{
    // Given both ends, std::equal also compares the lengths, so areas of different size are
    // unequal.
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
        // The brightest channel decides, so the fill counts whatever its colour; a pixel that
        // CountBarRed accepts counts here too.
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
    // Neither name is a prefix of the other, so no upload is counted twice.
    return recorder.Count("glTexImage2D") + recorder.Count("glTexSubImage2D");
}

class HudTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The scene's files have to be there before the host opens their directory.
        WriteColourScene(m_scene);
        m_host = std::make_unique<ViewHost>(m_scene.Path(), wxSize(kWidth, kHeight));
        ASSERT_TRUE(m_host->IsShown());
        // Four ships, ship 0 at the origin; the tests tick by hand, never through the idle loop.
        StartRound(m_host->View(), 4, kFirstOfferedMinutes);
        PutShip(View(), 0, 0.0f, 0.0f, 0.0f);
    }

    TuTFormArea& View() { return m_host->View(); }
    // A failed assertion in here leaves only Draw; the calling test is marked as failed but goes
    // on.
    void Draw() { ASSERT_TRUE(View().DrawFrame(0.0f)); }


    // Declared before the host and so destroyed after it: the directory outlives the view that
    // uses it.
    SceneDir m_scene;
    std::unique_ptr<ViewHost> m_host;
};

TEST_F(HudTest, TextsSitAtTheEdgesAndHTakesThemAwayPixelForPixel)
{
    const Area whole{0, 0, kWidth, kHeight};
    ASSERT_TRUE(View().IsHudShown()) << "on from the start";
    // The frame without the HUD is taken first as the baseline, so that differences found later
    // can be put down to the HUD.
    PressKeyToHandler(View(), 'H');
    ASSERT_FALSE(View().IsHudShown());
    Draw();
    const std::vector<Pixel> without = ReadArea(whole);
    const std::vector<Pixel> centreWithout = ReadArea(kCentre);
    for (const Area& area : {kTimeArea, kTopRight, kBottomLeft, kBottomRight}) {
        EXPECT_EQ(CountTextPixels(area), 0) << "the test scene has no white of its own";
    }

    PressKeyToHandler(View(), 'H');
    ASSERT_TRUE(View().IsHudShown());
    Draw();
    EXPECT_GT(CountTextPixels(kTimeArea), 20) << "time left, top centre";
    EXPECT_GT(CountTextPixels(kBottomLeft), 40) << "hull, gun mode and speed, bottom left";
    EXPECT_GT(CountTextPixels(kBottomRight), 40) << "score and place, bottom right";
    EXPECT_TRUE(SamePixels(ReadArea(kCentre), centreWithout)) << "the centre stays clear";
    EXPECT_EQ(CountTextPixels(kTopRight), 0) << "nothing top right while the sound plays";

    PressKeyToHandler(View(), 'M');
    ASSERT_TRUE(View().IsMuted());
    Draw();
    EXPECT_GT(CountTextPixels(kTopRight), 20) << "Muted, top right";
    // Sound goes back on before the pause, so the last frame can match the baseline, which had
    // neither.
    PressKeyToHandler(View(), 'M');
    ASSERT_FALSE(View().IsMuted());

    View().SetPaused(true);
    Draw();
    EXPECT_GT(CountTextPixels(kCentre), 40) << "Paused, in the middle";
    View().SetPaused(false);

    PressKeyToHandler(View(), 'H');
    Draw();
    // Compares the whole frame, so a trace left by the muted or paused text would show as well.
    EXPECT_TRUE(SamePixels(ReadArea(whole), without)) << "hidden, the HUD leaves the frame as it was, state and all";
}

TEST_F(HudTest, HullBarGrowsWithTheDamageAndTurnsRedAtDeath)
{
    Ship& ship = View().GetShip(0);
    // Below any count, so an empty bar passes at damage 0; from then on each step has to be
    // strictly longer.
    int lastFill = -1;
    for (const int damage : {0, 3, 6, 8}) {
        ship.DMd.Damage = damage;
        Draw();
        const int fill = CountBarFill(kHullBar);
        EXPECT_GT(fill, lastFill) << "damage " << damage;
        lastFill = fill;
    }
    // The ship is still alive at damage 8, so the red has to come from the alive flag and not from
    // the damage.
    EXPECT_EQ(CountBarRed(kHullBar), 0);
    ship.DMd.alive = 0;
    Draw();
    // kHullBar is 24 x 3, or 72 pixels. Half of the last fill as the limit leaves room for the
    // text's outline or edge pixels: after a fill of 72, more than 36 have to be red.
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
    // A HUD that went on showing its first rendering of the time would fail here.
    EXPECT_FALSE(SamePixels(ReadArea(kTimeArea), start)) << "15:00 became 14:59";
}

TEST_F(HudTest, AFrameWithUnchangedTextsUploadsNoTexture)
{
    // The first frame has texts to render and upload, so it is drawn before recording starts.
    Draw();
    {
        // The block ends this recorder before the next one is made, as only one may live at a
        // time.
        GlCallRecorder recorder;
        Draw();
        EXPECT_EQ(CountUploads(recorder), 0);
    }
    View().GetShip(0).SetGunMode(2);
    GlCallRecorder recorder;
    Draw();
    // Both upload calls count, so the line may get a new image or have its old one overwritten.
    EXPECT_EQ(CountUploads(recorder), 1) << "only the gun mode's line is rendered again";
}

TEST_F(HudTest, FactsComeFromTheCameraShipAndTheRound)
{
    // A place is one more than the number of ships with more kills. Ship 0 with 2 has only ship 1
    // ahead and is second; ship 3 with 0 has three ahead and is fourth, although two of them tie.
    const int kills[] = {2, 5, 2, 0};
    for (int i = 0; i < 4; ++i) {
        View().GetShip(i).SetKills(kills[i]);
    }
    HudFacts facts = ReadHudFacts(View());
    EXPECT_EQ(facts.phase, RoundPhase::Running);
    EXPECT_EQ(facts.place, 2) << "ships with as many kills share a place";
    EXPECT_TRUE(facts.humanFlies);

    // Each C moves the camera on by one ship, so three presses take it from ship 0 to ship 3.
    PressKeyToHandler(View(), 'C');
    PressKeyToHandler(View(), 'C');
    PressKeyToHandler(View(), 'C');
    facts = ReadHudFacts(View());
    EXPECT_EQ(facts.cameraShip, 3);
    EXPECT_EQ(facts.place, 4);
    EXPECT_FALSE(facts.humanFlies);

    EXPECT_TRUE(facts.pilotsFly);
    EXPECT_TRUE(facts.takingPart);

    StartRound(m_host->View(), 2, kFirstOfferedMinutes);  // the camera stays on ship 3, which no longer takes part
    facts = ReadHudFacts(View());
    EXPECT_EQ(facts.cameraShip, 3);
    EXPECT_FALSE(facts.takingPart);

    // The frame holds the running flag, and the HUD's phase follows it without another tick.
    m_host->Frame().running = 0;
    EXPECT_EQ(ReadHudFacts(View()).phase, RoundPhase::Over);
}

TEST(HudBeforeTheFirstNewGame, NoPilotFliesTheOtherShips)
{
    // Does without the HudTest fixture, whose SetUp starts a round.
    SceneDir scene;
    WriteColourScene(scene);
    ViewHost host(scene.Path());
    ASSERT_TRUE(host.IsShown());
    EXPECT_EQ(ReadHudFacts(host.View()).phase, RoundPhase::NotStarted);
    EXPECT_FALSE(ReadHudFacts(host.View()).pilotsFly);
}

// The state a frame leaves for the HUD, with values that the HUD's own differ from.
std::vector<float> GlStateSeenByTheFrame()
{
    // Flags, integers and matrices go into one list of floats, so a single comparison covers them.
    std::vector<float> state;
    for (const GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_BLEND, GL_TEXTURE_2D, GL_CULL_FACE}) {
        state.push_back(glIsEnabled(cap));
    }
    // The stack depths show a push without its pop even where the matrix on top looks right.
    for (const GLenum name : {GL_BLEND_SRC, GL_BLEND_DST, GL_MATRIX_MODE, GL_TEXTURE_BINDING_2D, GL_DEPTH_WRITEMASK,
                              GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH}) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        state.push_back(static_cast<float>(value));
    }
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    state.push_back(static_cast<float>(envMode));
    for (const GLenum name : {GL_VIEWPORT, GL_CURRENT_COLOR, GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX}) {
        // The viewport and the colour fill only four of the sixteen; the zeros keep the rest equal
        // from call to call.
        float values[16] = {};
        glGetFloatv(name, values);
        state.insert(state.end(), std::begin(values), std::end(values));
    }
    return state;
}

TEST_F(HudTest, TheHudLeavesNoOpenGLStateBehind)
{
    Draw();
    ASSERT_TRUE(View().MakeContextCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0.3f, 0.4f, 0.5f, 0.6f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Differs from the size handed to Draw below, so a viewport set by the HUD and not put back
    // would show.
    glViewport(3, 4, 100, 80);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);
    const std::vector<float> before = GlStateSeenByTheFrame();
    Hud hud;
    // Called directly, because a frame drawn through the view sets the camera anew and would
    // overwrite the state prepared above.
    hud.Draw(View(), kWidth, kHeight, 0.1f);
    EXPECT_EQ(GlStateSeenByTheFrame(), before);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

// The test scene's cockpit is orange.
std::vector<bool> CockpitPixels(const Area& whole)
{
    std::vector<bool> cockpit;
    for (const Pixel& p : ReadArea(whole)) {
        // The upper limit on blue leaves out the HUD's light grey and white. The entries run row
        // by row from the bottom, so an index means the same pixel as in ReadArea.
        cockpit.push_back(p.r > 200 && p.g > 90 && p.g < 170 && p.b < 70);
    }
    return cockpit;
}

TEST_F(HudTest, TheHudCoversNothingTheCockpitPictureDrawsAtAnySize)
{
    for (const wxSize size : {wxSize(kWidth, kHeight), wxSize(800, 450), wxSize(300, 500)}) {
        m_host->Frame().SetClientSize(size);
        // Until the view's size handler has set the frame's viewport.
        ASSERT_TRUE(WaitUntil([&] {
            // Stays zero while the context cannot be made current, so such a pass counts as not
            // resized yet.
            GLint viewport[4] = {};
            if (View().MakeContextCurrent()) {
                glGetIntegerv(GL_VIEWPORT, viewport);
            }
            return viewport[2] == size.x && viewport[3] == size.y;
        }));
        const Area whole{0, 0, size.x, size.y};
        // H is pressed twice in each pass, so the next size again starts with the HUD on.
        PressKeyToHandler(View(), 'H');
        Draw();
        const std::vector<bool> cockpit = CockpitPixels(whole);
        const std::vector<Pixel> without = ReadArea(whole);
        // Guards against an empty mask, with which nothing could count as covered. At 480 x 360
        // more than 43200 pixels have to be orange; with the middle half clear each way, about
        // three quarters of the view can be.
        ASSERT_GT(std::count(cockpit.begin(), cockpit.end(), true), size.x * size.y / 4);
        PressKeyToHandler(View(), 'H');
        Draw();
        const std::vector<Pixel> with = ReadArea(whole);
        int covered = 0, changed = 0;
        for (size_t i = 0; i < with.size(); ++i) {
            const bool same = with[i].r == without[i].r && with[i].g == without[i].g && with[i].b == without[i].b;
            changed += same ? 0 : 1;
            // Any change to a cockpit pixel counts, even a faint darkening by a backing.
            covered += cockpit[i] && !same ? 1 : 0;
        }
        EXPECT_GT(changed, 200) << size.x << " x " << size.y << ": the HUD is drawn";
        EXPECT_EQ(covered, 0) << size.x << " x " << size.y;
    }
}

TEST_F(HudTest, TheHudIsSizedInPhysicalPixels)
{
    // The suite runs this case once more on a desktop scaled by GDK_SCALE=2, where the frame has twice as many
    // pixels each way as the toolkit's logical size: the texts keep to its edges there too.
    const int scale = static_cast<int>(View().GetContentScaleFactor());
    Draw();
    const auto scaled = [scale](const Area& a) {
        // At a scale of 2 the time's area (160, 230, 160, 40) becomes (320, 460, 320, 80).
        return Area{a.x * scale, a.y * scale, a.width * scale, a.height * scale};
    };
    // The least count stays as it is at a larger scale, where the same text covers more pixels.
    EXPECT_GT(CountTextPixels(scaled(kTimeArea)), 20) << "time left, top centre";
    EXPECT_GT(CountTextPixels(scaled(kBottomRight)), 40) << "score and place, bottom right";
    EXPECT_EQ(CountTextPixels(scaled(kCentre)), 0) << "the centre stays clear";
}

// The player's HUD size scales the text; its area grows with the square of the factor.
TEST_F(HudTest, TheHudSizeScalesItsText)
{
    const Area whole{0, 0, kWidth, kHeight};
    Draw();
    const int own = CountTextPixels(whole);
    View().SetHudSizePercent(200);
    Draw();
    const int doubled = CountTextPixels(whole);
    View().SetHudSizePercent(75);
    Draw();
    const int smaller = CountTextPixels(whole);
    // Twice the size would give about four times the pixels; asking for three leaves room for
    // smoothed edges and rounded font sizes. At 75 percent about 0.56 of them would remain.
    EXPECT_GT(doubled, 3 * own) << own << " pixels at 100 %";
    EXPECT_LT(smaller, own);
}

}  // namespace
