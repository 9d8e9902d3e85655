// sound_placement_test.cpp -- loudness by distance, side by the listener's own axes, equal-power pan, voice choice
#include "app/sound_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks three calls of the sound code against tables of worked results. PlaceSound turns a
// listener matrix and a world position into a volume and a pan step, PanGains turns such a step
// into left and right gains, and PickVoice chooses the voice that plays. The tests share only the
// middle pan step, expected for a sound straight ahead.
constexpr int kCentre = kPanSteps / 2;

TEST(SoundPlacement, LouderWhenNearAndPannedByTheListenersSide)
{
    // Turned a quarter to the left about y and moved: its right (+x) is world -z.
    Matrix4f turned = Matrix4f::Identity();
    // The matrix is column-major: elements 0 to 2 are the listener's right, here (0, 0, -1), and
    // 12 to 14 its place. The sound at (50, 0, -200) thus lies 200 along that right, and must come
    // out as loud and as far right as the still listener's sound at x = 200.
    turned[0] = 0; turned[2] = -1; turned[8] = 1; turned[10] = 0;
    turned[12] = 50; turned[13] = 0; turned[14] = 0;
    const Matrix4f still = Matrix4f::Identity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        const Matrix4f& listener;
        Vec3f where;
        int volume, panStep;
    } cases[] = {
        {"at the listener", still, {0, 0, 0}, kFullVolume, kCentre},
        {"own gun beside the eye", still, {-3, -1, -2}, kFullVolume, kCentre},
        {"close ahead", still, {0, 0, -30}, kFullVolume, kCentre},
        {"ten times as far", still, {0, 0, -300}, 13, kCentre},
        {"far left", still, {-200, 0, -10}, 19, 0},
        {"far right", still, {200, 0, 10}, 19, kPanSteps - 1},
        {"half right", still, {30, 0, -30}, 91, 6},
        {"beyond hearing", still, {0, 9000, 0}, 0, kCentre},
        {"world -z is the turned listener's right", turned, {50, 0, -200}, 19, kPanSteps - 1},
        {"nowhere", still, {nan, 0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundPlacement placement = PlaceSound(c.listener, c.where);
        EXPECT_EQ(placement.volume, c.volume);
        EXPECT_EQ(placement.panStep, c.panStep);
    }
}

TEST(SoundPlacement, PanStepsKeepTheirLoudnessFromLeftToRight)
{
    for (int step = 0; step < kPanSteps; ++step) {
        float left = 0, right = 0;
        PanGains(step, left, right);
        EXPECT_NEAR(left * left + right * right, 1.0f, 1e-6f) << step;
        if (step > 0) {
            float previousLeft = 0, previousRight = 0;
            PanGains(step - 1, previousLeft, previousRight);
            // Strict on both sides, so two neighbouring steps that share a gain fail too.
            EXPECT_LT(left, previousLeft);
            EXPECT_GT(right, previousRight);
        }
    }
    float left = 0, right = 0;
    PanGains(0, left, right);
    EXPECT_EQ(left, 1.0f);
    EXPECT_EQ(right, 0.0f);
}

TEST(SoundPlacement, AVoiceGoesToTheFreeThenToTheNearer)
{
    // The flag marks a voice in use and the number is its rank, lower being nearer; own shots rank
    // -1. In busy the farthest is voice 1 at 90, so ranks 20 and 90 take it and 91 gets -1.
    const Voice free[] = {{true, 5.0f}, {false, 0.0f}, {true, 1.0f}};
    const Voice busy[] = {{true, 5.0f}, {true, 90.0f}, {true, 1.0f}};
    const Voice ownShots[] = {{true, -1.0f}, {true, -1.0f}};
    const struct {
        const char* what;
        const Voice* voices;
        int count;
        float rank;
        int voice;
    } cases[] = {
        {"a free voice, even for the farthest", free, 3, 1000.0f, 1},
        {"over the farthest sound when nearer", busy, 3, 20.0f, 1},
        {"over it when as near", busy, 3, 90.0f, 1},
        {"not when farther than every sound", busy, 3, 91.0f, -1},
        {"an own shot over own shots", ownShots, 2, -1.0f, 0},
        {"no voices", busy, 0, -1.0f, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PickVoice(c.voices, c.count, c.rank), c.voice) << c.what;
    }
}

}  // namespace
