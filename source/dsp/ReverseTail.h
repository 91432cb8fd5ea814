#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "Crossfade.h"
#include "DryCopy.h"
#include "ReverbCore.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The Reverse Reverb path: every block's input is kept in a one-second ring, and while the
    switch is on the block is read back to front through a second reverb and mixed in. The
    switch fades the path in and out over 20 ms (Crossfade); fading in, the second reverb's
    input fades in with it. */
class ReverseTail
{
public:
    /** `input` holds each slice's input as it entered the main reverb. */
    explicit ReverseTail (const DryCopy& dryInput) noexcept : input (dryInput) {}

    /** Seconds of input the ring keeps. */
    static constexpr double ringSeconds = 1.0;

    /** Sizes the ring to one second and the scratch block to `maxBlockSize` + 4 samples. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Empties the ring and the reverb; the next slice takes the switch without a fade. */
    void clear() noexcept;

    /** Appends the slice's input to the ring, on every slice whatever the switch says, so
        the ring is current when Reverse turns on; a mono input fills both ring channels.
        While Reverse is on, reverses that input, runs it through `reverseVerb` with the
        settings' reverb parameters and adds it at half their wet level. Slices longer than
        the scratch block get nothing added. */
    void process (AudioSlice slice, const BlockSettings& settings) noexcept;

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
    void capture() noexcept;
    void follow (bool reverse) noexcept;
    void addReversed (AudioSlice slice, const ReverbCore::Parameters& params) noexcept;
    void fadeReversedInput (int numSamples) noexcept;
    void addFading (AudioSlice slice, float gain) noexcept;
    void readBackwards (const float* ring, float* out, int numSamples) const noexcept;

    const DryCopy& input;
    Crossfade fade;   ///< the path's share of the output
    bool settled = false;
};
