/*
 * Tests Crossfade, a share between 0 and 1 that moves one step per call to next(). prepare fixes a
 * 20 ms step count from the sample rate. headFor starts a raised-cosine fade toward one end, while
 * jumpTo lands there at once. follow jumps on its first setting and fades on later ones until
 * forgetSetting. The run helper collects successive shares.
 */
#include "dsp/Crossfade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    std::vector<float> run (Crossfade& fade, int steps)
    {
        std::vector<float> shares;

        for (int i = 0; i < steps; ++i)
            shares.push_back (fade.next());

        return shares;
    }
}

TEST (Crossfade, RisesAsARaisedCosineOver20MillisecondsToExactlyOne)
{
    Crossfade fade;
    fade.prepare (48000.0);
    fade.headFor (true);
    // 20 ms at 48 kHz is 0.02 × 48000 = 960 steps.
    EXPECT_EQ (fade.stepsLeft(), 960);

    const auto shares = run (fade, 1000);

    // Step k of 960 must equal 0.5 - 0.5·cos(πk/960), so step 480 gives 0.5.
    for (int k = 1; k <= 960; ++k)
        ASSERT_NEAR (shares[(size_t) k - 1], 0.5 - 0.5 * std::cos (3.141592653589793 * k / 960.0), 1.0e-6) << k;

    // From the 960th share on, the value must be exactly 1.0f, with no rounding residue left over.
    for (size_t i = 959; i < shares.size(); ++i)
        ASSERT_EQ (shares[i], 1.0f) << i;

    EXPECT_FALSE (fade.isMoving());
}

TEST (Crossfade, TurnsBackFromWhereItStands)
{
    Crossfade fade;
    fade.prepare (1000.0);   // 20 steps
    fade.headFor (true);
    run (fade, 5);
    const float reached = fade.share();

    // After 5 of 20 steps up, turning back takes only those 5 steps, so back[4] lands on exactly
    // 0.
    fade.headFor (false);
    EXPECT_EQ (fade.stepsLeft(), 5);
    const auto back = run (fade, 6);
    EXPECT_LT (back[0], reached);
    EXPECT_EQ (back[4], 0.0f);
    EXPECT_EQ (back[5], 0.0f);
}

TEST (Crossfade, JumpsToAnEndWithoutSteps)
{
    Crossfade fade;
    fade.prepare (44100.0);
    fade.jumpTo (true);
    EXPECT_FALSE (fade.isMoving());
    EXPECT_EQ (fade.share(), 1.0f);
    EXPECT_EQ (fade.next(), 1.0f);
}

TEST (Crossfade, FollowJumpsToTheFirstSettingAfterItIsForgottenAndFadesToLaterOnes)
{
    Crossfade fade;
    fade.prepare (48000.0);

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        fade.follow (true);
        EXPECT_FALSE (fade.isMoving());
        EXPECT_EQ (fade.share(), 1.0f);

        fade.follow (false);
        EXPECT_TRUE (fade.isMoving());
        EXPECT_EQ (fade.stepsLeft(), 960);
        // Forgetting the setting makes the next round's first follow jump again instead of fading.
        fade.forgetSetting();
    }
}
