/*
 * Copies each passing slice into a buffer sized once in prepare, so later stages can read the
 * slice as it stood here; clear empties it and zeroes the counts.
 */
#include "DryCopy.h"

void DryCopy::prepare (double, int maxBlockSize)
{
    copy.setSize (AudioSlice::maxChannels, maxBlockSize);
}

void DryCopy::clear() noexcept
{
    copy.clear();
    numChannels = numSamples = 0;
}

void DryCopy::process (AudioSlice slice, const BlockSettings&) noexcept
{
    jassert (slice.numSamples <= copy.getNumSamples());
    numChannels = slice.numChannels;
    // A slice longer than the prepared size is copied only up to the capacity.
    numSamples = juce::jmin (slice.numSamples, copy.getNumSamples());

    for (int ch = 0; ch < numChannels; ++ch)
        copy.copyFrom (ch, 0, slice.channel (ch), numSamples);
}
