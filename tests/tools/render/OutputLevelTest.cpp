/*
 * Tests OutputLevel: how it applies gain to blocks, counts samples beyond full scale and keeps a
 * running peak across blocks, the wording of its clipping warning, its normalising gain, and its
 * decibel text.
 */
#include "OutputLevel.h"

#include <gtest/gtest.h>

namespace
{
    juce::AudioBuffer<float> twoChannels (std::initializer_list<float> left, std::initializer_list<float> right)
    {
        // Both lists must have the same length, because the buffer takes its length from the left
        // list.
        juce::AudioBuffer<float> b (2, (int) left.size());
        int i = 0;
        for (auto v : left)
            b.setSample (0, i++, v);
        i = 0;
        for (auto v : right)
            b.setSample (1, i++, v);
        return b;
    }
}

TEST (OutputLevel, CountsTheSamplesBeyondFullScaleAfterTheGain)
{
    OutputLevel level (2.0f);
    auto block = twoChannels ({ 0.25f, 0.5f, -0.6f }, { 0.1f, -0.75f, 0.5f });
    // After a gain of 2 the samples are 0.5, 1.0, -1.2 and 0.2, -1.5, 1.0; the peak of 1.5 comes
    // from the right channel.
    level.process (block);

    EXPECT_FLOAT_EQ (block.getSample (0, 1), 1.0f) << "the gain is applied to the block";
    EXPECT_EQ (level.numClipped(), 2) << "-1.2 and -1.5 are beyond full scale; 1.0 is not";
    EXPECT_FLOAT_EQ (level.peak(), 1.5f);

    auto quiet = twoChannels ({ 0.1f }, { 0.2f });
    level.process (quiet);
    EXPECT_EQ (level.numClipped(), 2) << "counts add up over the blocks";

    // The peak of 1.5 is 20·log10 (1.5) ≈ 3.52 dB, printed with a sign and one decimal as +3.5
    // dBFS.
    EXPECT_EQ (level.clippingWarning(),
               "warning: 2 samples clipped at full scale (peak +3.5 dBFS); lower the level with --gain DB or --normalize DBFS");
}

TEST (OutputLevel, SaysNothingWhenNothingClipped)
{
    OutputLevel level;
    auto block = twoChannels ({ 1.0f, -1.0f }, { 0.0f, 0.5f });
    level.process (block);
    EXPECT_EQ (level.numClipped(), 0);
    EXPECT_TRUE (level.clippingWarning().isEmpty());
}

TEST (OutputLevel, TheNormalisingGainNeverOvershootsItsTarget)
{
    juce::Random random (7);

    for (const double target : { 0.0, -0.1, -1.0, -6.0, -20.0 })
    {
        // The target in dBFS as a linear peak: -6 dB gives about 0.501.
        const float limit = (float) std::pow (10.0, target / 20.0);

        for (int i = 0; i < 2000; ++i)
        {
            // The peaks fall in [0.001, 8.001), so the cases cover both boosting and cutting.
            const float peak = 0.001f + random.nextFloat() * 8.0f;
            const float gain = OutputLevel::normalisingGain (peak, target);
            ASSERT_LE (peak * gain, limit) << "peak " << peak << ", target " << target;
            // Together with the check above, the scaled peak must land on the limit or just below
            // it, within a millionth of the limit.
            ASSERT_NEAR (peak * gain, limit, limit * 1.0e-6f);
        }
    }

    EXPECT_EQ (OutputLevel::normalisingGain (0.0f, -1.0), 1.0f) << "silence stays silence";
}

TEST (OutputLevel, WritesLevelsAsSignedDecibels)
{
    // 20·log10 (2) ≈ 6.02 is shown as +6.0, and zero maps to -inf rather than to a number.
    EXPECT_EQ (OutputLevel::decibelsText (2.0f), "+6.0 dBFS");
    EXPECT_EQ (OutputLevel::decibelsText (0.5f), "-6.0 dBFS");
    EXPECT_EQ (OutputLevel::decibelsText (0.0f), "-inf dBFS");
}
