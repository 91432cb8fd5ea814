#include "dsp/ReverseTail.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
    /** Settings under which the second reverb passes its input through untouched (dry gain 1,
        no wet), so the reversed block can be read back after processing. */
    juce::Reverb::Parameters transparent()
    {
        juce::Reverb::Parameters p;
        p.wetLevel = 0.0f;
        p.dryLevel = 0.5f;
        return p;
    }

    void prepare (ReverseTail& tail, const juce::Reverb::Parameters& settings, int blockSize)
    {
        tail.reverseVerb.setParameters (settings);
        tail.prepare (44100.0, blockSize);   // settles the reverb's gain ramps on these settings
        tail.clear();
    }
}

TEST (ReverseTail, EachBlockIsReadBackToFrontAtItsOwnLength)
{
    for (int blockSize : { 512, 64 })
    {
        SCOPED_TRACE (blockSize);
        ReverseTail tail;
        prepare (tail, transparent(), blockSize);
        std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);

        // Enough blocks to wrap the one-second ring.
        for (int start = 0; start < 50000; start += blockSize)
        {
            std::iota (left.begin(), left.end(), (float) start);
            std::iota (right.begin(), right.end(), (float) -start);
            const float* input[] = { left.data(), right.data() };
            tail.capture (input, 2, blockSize);

            std::vector<float> outL ((size_t) blockSize, 0.0f), outR ((size_t) blockSize, 0.0f);
            float* out[] = { outL.data(), outR.data() };
            tail.addReversed (out, 2, blockSize, transparent());

            for (int i = 0; i < blockSize; ++i)
            {
                ASSERT_EQ (tail.reverseBlock.getSample (0, i), (float) (start + blockSize - 1 - i)) << "block at " << start;
                ASSERT_EQ (tail.reverseBlock.getSample (1, i), (float) (-start + blockSize - 1 - i));
            }
        }
    }
}

TEST (ReverseTail, MixesTheReversedBlockAtHalfTheWetLevel)
{
    // Right after a clear the reverb's combs are still silent for over a thousand samples, so
    // its output is just its dry part (twice the dry level = 1 here) whatever the wet level.
    auto settings = transparent();
    settings.wetLevel = 0.8f;

    for (int numChannels : { 2, 1 })
    {
        SCOPED_TRACE (numChannels);
        ReverseTail tail;
        prepare (tail, settings, 4);

        std::vector<float> input { 1.0f, 2.0f, 3.0f, 4.0f };
        const float* in[] = { input.data(), input.data() };
        tail.capture (in, numChannels, 4);

        std::vector<float> left (4, 10.0f), right (4, 10.0f);
        float* out[] = { left.data(), right.data() };
        tail.addReversed (out, numChannels, 4, settings);

        EXPECT_EQ (left, (std::vector<float> { 11.6f, 11.2f, 10.8f, 10.4f }));
        EXPECT_EQ (right, numChannels == 2 ? left : std::vector<float> (4, 10.0f));
    }
}

TEST (ReverseTail, MonoInputFillsBothRingChannels)
{
    ReverseTail tail;
    prepare (tail, transparent(), 16);
    std::vector<float> mono (16);
    std::iota (mono.begin(), mono.end(), 1.0f);
    const float* in[] = { mono.data() };
    tail.capture (in, 1, 16);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (tail.reverseCapture.getSample (0, i), (float) (i + 1));
        EXPECT_EQ (tail.reverseCapture.getSample (1, i), (float) (i + 1));
    }

    EXPECT_EQ (tail.reverseWritePos, 16);
}

TEST (ReverseTail, BlocksLongerThanTheScratchBlockSkipThePath)
{
    ReverseTail tail;
    prepare (tail, transparent(), 8);
    std::vector<float> input (13, 1.0f), out (13, 0.0f);
    const float* in[] = { input.data(), input.data() };
    float* o[] = { out.data(), out.data() };
    tail.capture (in, 2, 13);
    auto p = transparent();
    p.wetLevel = 1.0f;
    tail.addReversed (o, 2, 13, p);    // 13 > 8 + 4
    EXPECT_EQ (out, std::vector<float> (13, 0.0f));
}
