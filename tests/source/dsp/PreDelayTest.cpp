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
    // 1000 samples is shorter than a block; with 4000, a block is longer than the 414 samples the
    // line holds beyond the delay, so the block cannot be recorded whole before it is read back.
    for (const int delaySamples : { 1000, 4000 })
    {
        SCOPED_TRACE (testing::Message() << "delay " << delaySamples);
        auto delay = preparedFor44k();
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
                ASSERT_EQ (ramp.right[(size_t) i], expectedInput < 1.0f ? 0.0f : -expectedInput) << "block " << block << " i " << i;
            }

            next += 1501.0f;
        }
    }
}

TEST (PreDelay, RaisingTheDelayAgainReplaysRecentInputNotOld)
{
    // A hundred milliseconds of a low ramp, then more than a line's length undelayed of a high
    // one: the delay that comes back may only replay the high ramp, never the low one.
    auto delay = preparedFor44k();
    Ramp old (4410);
    delay.process (old.slice(), delayedBy (4410));

    for (int block = 0; block < 12; ++block)
    {
        Ramp undelayed (512, 100000.0f + 512.0f * (float) block);
        delay.process (undelayed.slice(), delayedBy (0));

        if (block >= 2)   // after the 20 ms crossfade
        {
            ASSERT_EQ (undelayed.left.front(), 100000.0f + 512.0f * (float) block);   // passed through undelayed
        }
    }

    Ramp after (4410, 200000.0f);
    delay.process (after.slice(), delayedBy (4410));

    for (size_t i = 0; i < after.left.size(); ++i)
        ASSERT_GE (after.left[i], 100000.0f) << i;
}

TEST (PreDelay, ChangingTheDelayCrossfadesBetweenTheReadPositionsFor20Milliseconds)
{
    // On a ramp, read positions 10 and 20 samples back differ by 10 everywhere: the output's
    // distance below "10 back" is ten times the new position's share.
    auto delay = preparedFor44k();
    Ramp first (100);
    delay.process (first.slice(), delayedBy (10));

    Ramp ramp (1000, 101.0f);
    delay.process (ramp.slice(), delayedBy (20));
    const int fadeLength = 882;   // 20 ms at 44.1 kHz
    float lastShare = 0.0f;

    for (int i = 0; i < fadeLength; ++i)
    {
        const float share = (101.0f + (float) i - 10.0f - ramp.left[(size_t) i]) / 10.0f;
        ASSERT_GE (share, lastShare) << i;
        ASSERT_LE (share, 1.0f) << i;
        lastShare = share;
    }

    EXPECT_LT ((101.0f - 10.0f - ramp.left[0]) / 10.0f, 0.001f);   // starts smoothly
    for (int i = fadeLength; i < 1000; ++i)
        ASSERT_EQ (ramp.left[(size_t) i], 101.0f + (float) i - 20.0f) << i;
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

TEST (PreDelay, DelayThatDoesNotFitTheLinePassesTheInputThrough)
{
    auto delay = preparedFor44k();
    Ramp ramp (10);
    delay.process (ramp.slice(), delayedBy (delay.length()));

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (ramp.left[(size_t) i], 1.0f + (float) i);
}
