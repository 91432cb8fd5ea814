#include "dsp/ReverseTail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace
{
    /** Reverse on, nothing wet: the second reverb only passes its input through at its dry
        gain, twice the dry level of 1, so the reversed block can be read back after it. */
    BlockSettings transparent()
    {
        BlockSettings s;
        s.wetLevel = 0.0f;
        s.reverse = true;
        return s;
    }

    /** The reverse path with the dry copy it reads its input from. */
    struct Fixture
    {
        Fixture (int blockSize, int inputCapacity = 0)
        {
            input.prepare (44100.0, juce::jmax (blockSize, inputCapacity));
            tail.prepare (44100.0, blockSize);
            tail.clear();   // the first slice puts the second reverb at its settings at once
        }

        /** Hands `in` to the stage as the slice's input and processes `out`. */
        void process (std::vector<float>& inLeft, std::vector<float>& inRight, int numChannels,
                      std::vector<float>& outLeft, std::vector<float>& outRight, const BlockSettings& settings)
        {
            float* in[] = { inLeft.data(), inRight.data() };
            float* out[] = { outLeft.data(), outRight.data() };
            const int n = (int) outLeft.size();
            input.process ({ in, numChannels, n }, settings);
            tail.process ({ out, numChannels, n }, settings);
        }

        DryCopy input;
        ReverseTail tail { input };
    };
}

TEST (ReverseTail, EachBlockIsReadBackToFrontAfterAJoinFromThePreviousPiece)
{
    // At 44.1 kHz a join is 221 samples at most; a 64-sample piece is a join from end to end.
    const int joinLength = (int) std::lround (44100.0 * ReverseTail::joinSeconds);

    for (int blockSize : { 512, 64 })
    {
        SCOPED_TRACE (blockSize);
        Fixture f (blockSize);
        std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
        const int join = std::min (blockSize, joinLength);

        // Enough blocks to wrap the one-second ring.
        for (int start = 0; start < 50000; start += blockSize)
        {
            std::iota (left.begin(), left.end(), (float) start);
            std::iota (right.begin(), right.end(), (float) -start);
            std::vector<float> outL ((size_t) blockSize, 0.0f), outR ((size_t) blockSize, 0.0f);
            f.process (left, right, 2, outL, outR, transparent());
            float lastShare = 0.0f;

            for (int i = 0; i < blockSize; ++i)
            {
                // The reverb passes its input at twice the dry level of 1.
                const float piece = 2.0f * (float) (start + blockSize - 1 - i);
                const float rightPiece = 2.0f * (float) (-start + blockSize - 1 - i);

                if (start == 0 || i >= join)
                {
                    ASSERT_EQ (f.tail.reverseBlock.getSample (0, i), piece) << "block at " << start;
                    ASSERT_EQ (f.tail.reverseBlock.getSample (1, i), rightPiece);
                    continue;
                }

                // The previous piece read on backwards from the sample before it began (the
                // silence before the first block, early on), while this piece's share grows
                // from 0 to 1.
                const float carriedOn = 2.0f * (float) std::max (0, start - blockSize - 1 - i);
                const float share = (f.tail.reverseBlock.getSample (0, i) - carriedOn) / (piece - carriedOn);
                ASSERT_GE (share, lastShare) << "block at " << start << ", sample " << i;
                ASSERT_LT (share, 1.0f);
                lastShare = share;
            }

            ASSERT_TRUE (start == 0 || join == blockSize || lastShare > 0.99f) << "block at " << start;
        }
    }
}

TEST (ReverseTail, PiecesMeetWithoutAStep)
{
    // Without the join a 440 Hz sine steps by up to twice its amplitude where two pieces meet;
    // with it no step between pieces is larger than the largest inside one.
    for (int blockSize : { 32, 256, 2048 })
    {
        SCOPED_TRACE (blockSize);
        Fixture f (blockSize);
        std::vector<float> left ((size_t) blockSize), out ((size_t) blockSize), unused ((size_t) blockSize);
        float previous = 0.0f, inside = 0.0f, between = 0.0f;

        for (int block = 0; block < 40; ++block)
        {
            for (int i = 0; i < blockSize; ++i)
                left[(size_t) i] = (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * (block * blockSize + i) / 44100.0);

            f.process (left, left, 2, out, unused, transparent());

            for (int i = 0; i < blockSize; ++i)
            {
                const float sample = f.tail.reverseBlock.getSample (0, i);
                const float step = std::abs (sample - previous);

                if (i == 0 && block > 0)
                    between = std::max (between, step);
                else if (i > 0)
                    inside = std::max (inside, step);

                previous = sample;
            }
        }

        EXPECT_LE (between, inside);
    }
}

TEST (ReverseTail, MixesTheReversedBlockAtHalfTheWetLevel)
{
    // Right after a clear the reverb's combs are still silent for over a thousand samples, so
    // its output is just its dry part, twice the dry level, whatever the wet level.
    auto settings = transparent();
    settings.wetLevel = 0.8f;
    const float dryGain = 2.0f * settings.reverbParameters().dryLevel;

    for (int numChannels : { 2, 1 })
    {
        SCOPED_TRACE (numChannels);
        Fixture f (4);

        std::vector<float> input { 1.0f, 2.0f, 3.0f, 4.0f }, unused (4, 0.0f);
        std::vector<float> left (4, 10.0f), right (4, 10.0f);
        f.process (input, numChannels == 2 ? input : unused, numChannels, left, right, settings);

        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (left[(size_t) i], 10.0f + 0.4f * dryGain * input[(size_t) (3 - i)], 1.0e-5f) << i;

        EXPECT_EQ (right, numChannels == 2 ? left : std::vector<float> (4, 10.0f));
    }
}

TEST (ReverseTail, MonoInputFillsBothRingChannels)
{
    Fixture f (16);
    std::vector<float> mono (16), unused (16, 0.0f), out (16, 0.0f), outRight (16, 0.0f);
    std::iota (mono.begin(), mono.end(), 1.0f);
    f.process (mono, unused, 1, out, outRight, transparent());

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (f.tail.reverseCapture.getSample (0, i), (float) (i + 1));
        EXPECT_EQ (f.tail.reverseCapture.getSample (1, i), (float) (i + 1));
    }

    EXPECT_EQ (f.tail.reverseWritePos, 16);
}

TEST (ReverseTail, CapturesEveryBlockButAddsOnlyWhileReverseIsOn)
{
    auto off = transparent();
    off.wetLevel = 1.0f;
    off.reverse = false;
    Fixture f (8);
    std::vector<float> input (8, 1.0f), left (8, 0.0f), right (8, 0.0f);
    f.process (input, input, 2, left, right, off);

    EXPECT_EQ (left, std::vector<float> (8, 0.0f));
    EXPECT_EQ (f.tail.reverseWritePos, 8);
    EXPECT_EQ (f.tail.reverseCapture.getSample (1, 7), 1.0f);
}

TEST (ReverseTail, BlocksLongerThanTheScratchBlockSkipThePath)
{
    auto settings = transparent();
    settings.wetLevel = 1.0f;
    Fixture f (8, 13);
    std::vector<float> input (13, 1.0f), left (13, 0.0f), right (13, 0.0f);
    f.process (input, input, 2, left, right, settings);   // 13 > 8 + 4
    EXPECT_EQ (left, std::vector<float> (13, 0.0f));
    EXPECT_EQ (right, std::vector<float> (13, 0.0f));
}

TEST (ReverseTail, RingHoldsOneSecondAndTheScratchBlockFourSamplesMoreThanABlock)
{
    struct Case
    {
        double rate;
        int captureLength;
    };
    const Case cases[] = { { 44100.0, 44100 }, { 48000.0, 48000 }, { 96000.0, 96000 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        DryCopy input;
        ReverseTail tail { input };
        tail.prepare (c.rate, 256);
        EXPECT_EQ (tail.reverseCaptureLength, c.captureLength);
        EXPECT_EQ (tail.reverseCapture.getNumSamples(), c.captureLength);
        EXPECT_EQ (tail.reverseBlock.getNumSamples(), 260);
    }
}

TEST (ReverseTail, ClearSilencesTheRingAndRewindsButKeepsItsSize)
{
    Fixture f (64);
    std::vector<float> input (64, 0.5f), left (64, 0.0f), right (64, 0.0f);
    f.process (input, input, 2, left, right, transparent());
    f.tail.clear();

    EXPECT_EQ (f.tail.reverseWritePos, 0);
    EXPECT_EQ (f.tail.reverseCapture.getMagnitude (0, 44100), 0.0f);
    EXPECT_EQ (f.tail.reverseCaptureLength, 44100);
}
