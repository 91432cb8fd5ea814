#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "Crossfade.h"
#include "ParameterTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The pre-delay in front of the reverb: one line per channel sharing one write index. The
    lines record every slice, also while the delay is zero, so that a longer delay replays
    what just came in. When the delay changes, the output crossfades from the old read
    position to the new one (Crossfade, 20 ms); a change that comes during a fade waits for
    its end. */
class PreDelay
{
public:
    /** The longest pre-delay: the top of the parameter's range. */
    static constexpr float maxMilliseconds = ParameterTable::row (ParamID::preDelay).maximum;

    /** Samples in each line at `sampleRate`: the longest pre-delay and a few samples spare. */
    static int lineLength (double sampleRate) noexcept;

    /** Sizes both lines and the crossfade for the rate; call from prepareToPlay only. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Silences the lines; the next slice takes its delay without a crossfade. */
    void clear() noexcept;

    /** Delay in samples for a pre-delay in milliseconds, truncated as the audio path uses it. */
    static int delayInSamples (float milliseconds, double sampleRate) noexcept;

    /** Records the slice and replaces it with the line read the settings' pre-delay back. A
        delay below one sample, or one that does not fit the line, passes the slice through. */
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
    void follow (int delaySamples) noexcept;
    void crossfade (AudioSlice slice, int numSamples) noexcept;
    void delayBy (AudioSlice slice, int start, int delaySamples) noexcept;
    void record (float* line, const float* samples, int start, int end) const noexcept;
    void replay (const float* line, float* samples, int start, int end, int delaySamples) const noexcept;

    double preparedRate = 44100.0;
    int delay = 0;   ///< the read position in use, or the one a crossfade comes from
    int nextDelay = 0;   ///< the read position a crossfade goes to
    Crossfade fade;
};
