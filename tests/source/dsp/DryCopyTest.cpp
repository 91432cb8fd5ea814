/*
 * Checks that DryCopy keeps a copy of the last slice it processed, up to its prepared capacity,
 * without altering the slice itself. The check runs for stereo and then mono on the same object.
 */
#include "dsp/DryCopy.h"

#include <gtest/gtest.h>

#include <vector>

TEST (DryCopy, HoldsTheLastSliceUpToThePreparedBlockSizeAndLeavesItUnchanged)
{
    DryCopy copy;
    copy.prepare (44100.0, 256);
    copy.clear();
    EXPECT_EQ (copy.getCapacity(), 256);

    for (int numChannels : { 2, 1 })
    {
        SCOPED_TRACE (numChannels);
        std::vector<float> left (256), right (256);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = (float) i;
            right[i] = -(float) i;
        }

        const auto originalLeft = left, originalRight = right;
        float* channels[] = { left.data(), right.data() };
        // The empty braces pass default-constructed settings.
        copy.process ({ channels, numChannels, 256 }, {});

        EXPECT_EQ (left, originalLeft);
        EXPECT_EQ (right, originalRight);
        EXPECT_EQ (copy.getNumChannels(), numChannels);
        EXPECT_EQ (copy.getNumSamples(), 256);
        EXPECT_EQ (copy.channel (0)[255], 255.0f);
        // In stereo this reads the right channel (-255). In mono it falls back to the left channel
        // (255).
        EXPECT_EQ (copy.rightOrLeft()[255], numChannels == 2 ? -255.0f : 255.0f);
    }
}
