#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The pre-delay in front of the reverb: one line per channel sharing one write index. */
class PreDelay
{
public:
    /** Sizes both lines to `length` samples; call from prepareToPlay only. */
    void prepare (int length);
    void clear() noexcept;

    /** Delay in samples for a pre-delay in milliseconds, truncated as the audio path uses it. */
    static int delayInSamples (float milliseconds, double sampleRate) noexcept;

    /** Delays `numChannels` (1 or 2) channels in place by `delaySamples`. A delay below one
        sample, or one that does not fit the line, bypasses the stage without touching it. */
    void process (float* const* channels, int numChannels, int numSamples, int delaySamples) noexcept;

    int length() const noexcept   { return preDelayL.size(); }

    /** Calls `visit (values, count)` with both lines. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        visit (preDelayL.begin(), preDelayL.size());
        visit (preDelayR.begin(), preDelayR.size());
    }

    juce::Array<float> preDelayL, preDelayR;
    int preDelayWritePos = 0;
};
