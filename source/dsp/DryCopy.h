#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Keeps a copy of the slice as it passes this point of the road, for a later stage of the
    same slice to mix back in or to read from. */
class DryCopy
{
public:
    /** Sizes the copy for two channels of `maxBlockSize` samples. */
    void prepare (double sampleRate, int maxBlockSize);
    void clear() noexcept;

    /** Copies the slice; it is left unchanged. */
    void process (AudioSlice slice, const BlockSettings& settings) noexcept;

    /** The last slice copied, channel by channel (a mono slice has one channel). */
    const float* channel (int ch) const noexcept { return copy.getReadPointer (ch); }

    /** The right channel of the last slice, or its only channel when it was mono. */
    const float* rightOrLeft() const noexcept { return copy.getReadPointer (numChannels > 1 ? 1 : 0); }

    /** The longest slice the copy holds: the prepared block size. */
    int getCapacity() const noexcept { return copy.getNumSamples(); }

    int getNumChannels() const noexcept { return numChannels; }
    int getNumSamples() const noexcept { return numSamples; }

    /** Calls `visit (values, count)` with the copy. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        for (int ch = 0; ch < copy.getNumChannels(); ++ch)
            visit (copy.getReadPointer (ch), copy.getNumSamples());
    }

private:
    juce::AudioBuffer<float> copy;
    int numChannels = 0, numSamples = 0;
};
