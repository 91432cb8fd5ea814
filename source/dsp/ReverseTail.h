#pragma once

#include "ReverbCore.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The Reverse Reverb path: every block's input is kept in a one-second ring, and while the
    switch is on the block is read back to front through a second reverb and mixed in. */
class ReverseTail
{
public:
    /** Sizes the ring to one second and the scratch block to `maxBlockSize` + 4 samples. */
    void prepare (double sampleRate, int maxBlockSize);
    void clear() noexcept;

    /** Appends the block to the ring; a mono block fills both ring channels. Runs on every
        block, whatever the switch says, so the ring is current when Reverse turns on. */
    void capture (const float* const* channels, int numChannels, int numSamples) noexcept;

    /** Reverses the block just captured, runs it through `reverseVerb` with `params` and adds
        it at half the wet level. Blocks longer than the scratch block are left alone. */
    void addReversed (float* const* channels, int numChannels, int numSamples,
                      const ReverbCore::Parameters& params) noexcept;

    /** Calls `visit (values, count)` with the ring, the scratch block and the reverb. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        for (const auto* buffer : { &reverseCapture, &reverseBlock })
            for (int ch = 0; ch < buffer->getNumChannels(); ++ch)
                visit (buffer->getReadPointer (ch), buffer->getNumSamples());

        reverseVerb.visitState (visit);
    }

    ReverbCore reverseVerb;
    juce::AudioBuffer<float> reverseCapture;
    juce::AudioBuffer<float> reverseBlock;
    int reverseWritePos = 0;
    int reverseCaptureLength = 0;

private:
    void readBackwards (const float* ring, float* out, int numSamples) const noexcept;
};
