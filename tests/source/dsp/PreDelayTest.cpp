#include "dsp/PreDelay.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
    /** Two channels of a ramp 1, 2, 3 ... (right channel negated) so every sample is unique. */
    struct Ramp
    {
        explicit Ramp (int n, float first = 1.0f) : left ((size_t) n),
                                                    right ((size_t) n)
        {
            std::iota (left.begin(), left.end(), first);
            for (size_t i = 0; i < left.size(); ++i)
                right[i] = -left[i];
        }

        AudioSlice slice (int numChannels = 2)
        {
            float* channels[] = { left.data(), right.data() };
            return { channels, numChannels, (int) left.size() };
        }

        std::vector<float> left, right;
    };

    constexpr double rate = 44100.0;

    PreDelay preparedFor44k()
    {
        PreDelay d;
        d.prepare (rate, 512);
        d.clear();
        return d;
    }

    /** Settings whose pre-delay comes to exactly `samples` at 44.1 kHz. */
    BlockSettings delayedBy (int samples)
    {
        BlockSettings settings;
        settings.preDelayMs = ((float) samples + 0.5f) * 1000.0f / (float) rate;
        return settings;
    }
}

TEST (PreDelay, LinesHoldTheLongestPreDelayAtEveryRate)
{
    struct Case
    {
        double rate;
        int length;
    };
    const Case cases[] = { { 44100.0, 4414 }, { 48000.0, 4804 }, { 96000.0, 9604 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        PreDelay delay;
        delay.prepare (c.rate, 256);
        EXPECT_EQ (PreDelay::lineLength (c.rate), c.length);
        EXPECT_EQ (delay.preDelayL.size(), c.length);
        EXPECT_EQ (delay.preDelayR.size(), c.length);
        EXPECT_LT (PreDelay::delayInSamples (PreDelay::maxMilliseconds, c.rate), c.length);
    }
}

TEST (PreDelay, DelayInSamplesTruncates)
{
    EXPECT_EQ (PreDelay::delayInSamples (100.0f, 44100.0), 4410);
    EXPECT_EQ (PreDelay::delayInSamples (35.0f, 48000.0), 1680);
    EXPECT_EQ (PreDelay::delayInSamples (0.01f, 44100.0), 0);   // below one sample
    EXPECT_EQ (PreDelay::delayInSamples (0.03f, 44100.0), 1);
}

TEST (PreDelay, HundredMillisecondsAt44kDelaysBy4410SamplesOnBothChannels)
{
    auto delay = preparedFor44k();
    Ramp ramp (6000);
    delay.process (ramp.slice(), delayedBy (4410));

    for (int i = 0; i < 4410; ++i)
        ASSERT_EQ (ramp.left[(size_t) i], 0.0f) << i;

    EXPECT_EQ (ramp.left[4410], 1.0f);
    EXPECT_EQ (ramp.right[4410], -1.0f);
    EXPECT_EQ (ramp.left[5999], 1590.0f);
}

TEST (PreDelay, BlockBoundariesAndWrapAroundKeepTheDelayExact)
{
    auto delay = preparedFor44k();
    const int delaySamples = 1000;
    float next = 1.0f;

    // 7 odd-sized blocks take the write index round the 4414-sample line more than twice.
    for (int block = 0; block < 7; ++block)
    {
        Ramp ramp (1501, next);
        delay.process (ramp.slice(), delayedBy (delaySamples));

        for (int i = 0; i < 1501; ++i)
        {
            const float expectedInput = next + (float) i - (float) delaySamples;
            ASSERT_EQ (ramp.left[(size_t) i], expectedInput < 1.0f ? 0.0f : expectedInput) << "block " << block << " i " << i;
        }

        next += 1501.0f;
    }
}

TEST (PreDelay, BelowOneSampleBypassesWithoutTouchingTheLine)
{
    auto delay = preparedFor44k();
    Ramp first (300);
    delay.process (first.slice(), delayedBy (10));
    const auto lineBefore = delay.preDelayL;
    const int writeBefore = delay.preDelayWritePos;

    Ramp bypassed (200, 1000.0f);
    delay.process (bypassed.slice(), delayedBy (0));

    EXPECT_EQ (bypassed.left.front(), 1000.0f);   // passed through undelayed
    EXPECT_EQ (delay.preDelayWritePos, writeBefore);
    EXPECT_TRUE (delay.preDelayL == lineBefore);

    // Back on: the first 10 samples replay what entered the line before the bypass.
    Ramp after (20, 5000.0f);
    delay.process (after.slice(), delayedBy (10));

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (after.left[(size_t) i], 291.0f + (float) i);

    EXPECT_EQ (after.left[10], 5000.0f);
}

TEST (PreDelay, MonoLeavesTheRightLineUnused)
{
    auto delay = preparedFor44k();
    Ramp ramp (100);
    delay.process (ramp.slice (1), delayedBy (5));

    EXPECT_EQ (ramp.left[5], 1.0f);
    EXPECT_EQ (ramp.right[5], -6.0f);   // untouched input
    for (float v : delay.preDelayR)
        ASSERT_EQ (v, 0.0f);
}

TEST (PreDelay, DelayThatDoesNotFitTheLineIsSkipped)
{
    auto delay = preparedFor44k();
    Ramp ramp (10);
    delay.process (ramp.slice(), delayedBy (delay.length()));
    EXPECT_EQ (ramp.left[0], 1.0f);
    EXPECT_EQ (delay.preDelayWritePos, 0);
}
