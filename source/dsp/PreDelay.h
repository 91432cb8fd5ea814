#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "ParameterTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The pre-delay in front of the reverb: one line per channel sharing one write index. */
class PreDelay
{
public:
    /** The longest pre-delay: the top of the parameter's range. */
    static constexpr float maxMilliseconds = ParameterTable::row (ParamID::preDelay).maximum;

    /** Samples in each line at `sampleRate`: the longest pre-delay and a few samples spare. */
    static int lineLength (double sampleRate) noexcept;

    /** Sizes both lines for the rate; call from prepareToPlay only. */
    void prepare (double sampleRate, int maxBlockSize);
    void clear() noexcept;

    /** Delay in samples for a pre-delay in milliseconds, truncated as the audio path uses it. */
    static int delayInSamples (float milliseconds, double sampleRate) noexcept;

    /** Delays the slice in place by the settings' pre-delay. A delay below one sample, or one
        that does not fit the line, bypasses the stage without touching it. */
    void process (AudioSlice slice, const BlockSettings& settings) noexcept;

    int length() const noexcept { return preDelayL.size(); }

    /** Calls `visit (values, count)` with both lines. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        visit (preDelayL.begin(), preDelayL.size());
        visit (preDelayR.begin(), preDelayR.size());
    }

    juce::Array<float> preDelayL, preDelayR;
    int preDelayWritePos = 0;

private:
    void delayBy (AudioSlice slice, int delaySamples) noexcept;

    double preparedRate = 44100.0;
};
