/*
 * Tests the project's Smoother through its linear and multiplicative forms. reset sets how many
 * steps a move takes, either from a rate and a time or directly. setTargetValue starts a move, and
 * each getNextValue advances it by one step. The tests check the size of each step, that the final
 * step lands exactly on the target, and that isSmoothing turns false afterwards.
 */
#include "dsp/Smoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    template <Glide glide>
    std::vector<float> run (Smoother<glide>& value, int steps)
    {
        // Collects `steps` successive values; calls past the end of the move keep returning the
        // target.
        std::vector<float> values;

        for (int i = 0; i < steps; ++i)
            values.push_back (value.getNextValue());

        return values;
    }
}

TEST (Smoother, MovesInEqualStepsAndLandsOnTheTargetExactly)
{
    LinearSmoother value (0.25f);
    value.reset (44100.0, 0.01);   // 441 steps
    value.setTargetValue (0.33f);

    const auto values = run (value, 500);
    // About 0.000181 per step. The first getNextValue already moves once, so value i is start +
    // step·(i+1); from index 440, the 441st step, values must equal the target exactly.
    const float step = (0.33f - 0.25f) / 441.0f;

    for (size_t i = 0; i < 440; ++i)
        ASSERT_NEAR (values[i], 0.25f + step * (float) (i + 1), 1.0e-6f) << i;

    for (size_t i = 440; i < values.size(); ++i)
        ASSERT_EQ (values[i], 0.33f) << i;

    EXPECT_FALSE (value.isSmoothing());
}

// The framework's smoother ignores such a target from JUCE 7.0.6 on; the project's output must
// not depend on which framework it was built with.
TEST (Smoother, MovesToATargetOneRoundingStepAway)
{
    const float start = 0.33f;
    const float nextUp = std::nextafter (start, 1.0f);
    LinearSmoother value (start);
    value.reset (441);
    value.setTargetValue (nextUp);

    EXPECT_TRUE (value.isSmoothing());
    EXPECT_EQ (run (value, 441).back(), nextUp);
}

TEST (Smoother, TheSameTargetAgainDoesNotRestartTheMove)
{
    LinearSmoother value (0.0f);
    value.reset (10);
    value.setTargetValue (1.0f);
    run (value, 6);
    // After 6 of 10 steps, the same target must not restart the count; the remaining 4 steps
    // finish the move.
    value.setTargetValue (1.0f);

    const auto rest = run (value, 4);
    EXPECT_EQ (rest.back(), 1.0f);
    EXPECT_FALSE (value.isSmoothing());
}

TEST (Smoother, WithoutStepsJumpsToTheTarget)
{
    LinearSmoother value (0.5f);
    // Without a reset there are zero steps, so the target is taken at once.
    value.setTargetValue (0.75f);

    EXPECT_FALSE (value.isSmoothing());
    EXPECT_EQ (value.getCurrentValue(), 0.75f);
}

TEST (Smoother, MultiplicativeMovesByEqualRatios)
{
    MultiplicativeSmoother corner (1000.0f);
    corner.reset (4);
    corner.setTargetValue (16000.0f);

    const auto values = run (corner, 4);

    // Going from 1000 to 16000 in 4 steps is a ratio of 2 per step: 2000, 4000, 8000, then exactly
    // 16000.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR (values[i], 1000.0f * std::pow (2.0f, (float) i + 1.0f), 0.01f) << i;

    EXPECT_EQ (values[3], 16000.0f);
}
