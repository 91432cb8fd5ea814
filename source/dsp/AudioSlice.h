#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** One or two channels of audio, at most one prepared block long, that every stage of the
    audio path processes in place. It only points at the samples: copying it is cheap and
    copies no audio. */
struct AudioSlice
{
    static constexpr int maxChannels = 2;

    AudioSlice() = default;

    /** Takes the first `numChannels` (1 or 2) of `channels`. */
    AudioSlice (float* const* pointers, int channelCount, int sampleCount) noexcept
        : numChannels (juce::jlimit (0, maxChannels, channelCount)),
          numSamples (sampleCount)
    {
        jassert (channelCount <= maxChannels);

        for (int ch = 0; ch < numChannels; ++ch)
            channels[(size_t) ch] = pointers[ch];
    }

    float* channel (int ch) const noexcept { return channels[(size_t) ch]; }

    /** The right channel of a stereo slice, the only channel of a mono one. */
    float* rightOrLeft() const noexcept { return channels[isStereo() ? 1 : 0]; }

    bool isStereo() const noexcept { return numChannels > 1; }

    /** The channel pointers as the framework's vector functions and the reverb take them. */
    float* const* data() const noexcept { return channels.data(); }

    std::array<float*, maxChannels> channels {};
    int numChannels = 0;
    int numSamples = 0;
};
