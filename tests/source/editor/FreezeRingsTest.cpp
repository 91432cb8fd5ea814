/*
 * Checks FreezeRings' animation phase and its painted extent. While frozen, nextPhase adds one
 * fixed step per tick and wraps so the phase stays in [0, 6.2831855). When not frozen, it drops to
 * zero. The area test paints every phase from zero to fullTurn onto one accumulating canvas and
 * requires every painted pixel to fall inside FreezeRings::area.
 */
#include "editor/FreezeRings.h"

#include <gtest/gtest.h>

TEST (FreezeRings, PhaseAdvancesOneStepPerTickWhileFrozen)
{
    EXPECT_FLOAT_EQ (FreezeRings::nextPhase (0.0f, true), 0.1675516f);
    EXPECT_FLOAT_EQ (FreezeRings::nextPhase (3.0f, true), 3.0f + 0.1675516f);
}

TEST (FreezeRings, PhaseWrapsBelowAFullTurn)
{
    const auto wrapped = FreezeRings::nextPhase (6.2f, true);
    // 6.2 plus one step passes the upper bound, so the expected value is the sum minus 6.2831855.
    EXPECT_NEAR (wrapped, 6.2f + 0.1675516f - 6.2831855f, 1.0e-5f);

    auto phase = 0.0f;

    // A thousand ticks go round many times, so repeated wrapping must never leave the range or go
    // negative.
    for (int tick = 0; tick < 1000; ++tick)
    {
        phase = FreezeRings::nextPhase (phase, true);
        ASSERT_GE (phase, 0.0f);
        ASSERT_LT (phase, 6.2831855f);
    }
}

TEST (FreezeRings, PhaseRestsAtZeroWhenNotFrozen)
{
    EXPECT_EQ (FreezeRings::nextPhase (4.0f, false), 0.0f);
    EXPECT_EQ (FreezeRings::nextPhase (0.0f, false), 0.0f);
}

TEST (FreezeRings, TheirAreaHoldsEveryPixelAtEveryPhase)
{
    struct Size
    {
        int width, height;
    };

    for (const auto size : { Size { 700, 436 }, Size { 900, 560 }, Size { 1200, 747 } })
    {
        // A canvas wider than the window, so that nothing is cut off at its edges.
        juce::Image canvas (juce::Image::ARGB, size.width * 2, size.height, true);
        const auto area = FreezeRings::area (size.width, size.height);

        // All phases are drawn onto the same canvas, so the count below covers the union of every
        // frame.
        for (float phase = 0.0f; phase < FreezeRings::fullTurn; phase += FreezeRings::phaseStep)
        {
            juce::Graphics g (canvas);
            FreezeRings::paint (g, size.width, size.height, phase);
        }

        int outside = 0, inside = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
                if (canvas.getPixelAt (x, y).getAlpha() != 0)
                    ++(area.contains (x, y) ? inside : outside);

        EXPECT_GT (inside, 0) << size.width;
        EXPECT_EQ (outside, 0) << size.width;
    }
}
