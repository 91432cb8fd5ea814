#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "Crossfade.h"
#include "DryCopy.h"
#include "FreezingReverb.h"
#include "Smoother.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The Reverse Reverb path: every block's input is kept in a one-second ring, and while the
    switch is on the block is read back to front through a second reverb and mixed in. The
    switch fades the path in and out over 20 ms (Crossfade); fading in, the second reverb's
    input fades in with it. The second reverb freezes as the main one does (FreezingReverb);
    coming back from silence it starts empty, at the settings of the moment.

    Played back to back, one piece's earliest input would meet the next piece's latest with a
    step at every block boundary, a buzz at the block rate. So each piece starts with a short
    join: the previous piece's backward read goes on for up to joinSeconds (the ring still
    holds what it reads) while the new piece fades in over it. The mix follows the wet level
    with the glide of the reverbs' own gains. */
class ReverseTail
{
public:
    /** `input` holds each slice's input as it entered the main reverb. */
    explicit ReverseTail (const DryCopy& dryInput) noexcept : input (dryInput) {}

    /** Seconds of input the ring keeps. */
    static constexpr double ringSeconds = 1.0;

    /** The longest join between two pieces; a piece shorter than that is a join as a whole. */
    static constexpr double joinSeconds = 0.005;

    /** Sizes the ring to one second, the scratch block to `maxBlockSize` + 4 samples and the
        join for the rate. */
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
        for (const auto* buffer : { &reverseCapture, &reverseBlock, &joinBlock })
            for (int ch = 0; ch < buffer->getNumChannels(); ++ch)
                visit (buffer->getReadPointer (ch), buffer->getNumSamples());

        reverseVerb.visitState (visit);
    }

    FreezingReverb reverseVerb;
    juce::AudioBuffer<float> reverseCapture;
    juce::AudioBuffer<float> reverseBlock;
    int reverseWritePos = 0;
    int reverseCaptureLength = 0;

private:
    void capture() noexcept;
    void follow (const BlockSettings& settings) noexcept;
    void addReversed (AudioSlice slice, const BlockSettings& settings) noexcept;
    void joinToPreviousPiece (int numSamples) noexcept;

    /** The new piece's share at each sample of a join `length` samples long. */
    const float* sharesAcrossJoinOf (int length) noexcept;
    void fadeReversedInput (int numSamples) noexcept;
    void addGliding (AudioSlice slice) noexcept;
    void readBackwards (const float* ring, int end, float* out, int numSamples) const noexcept;

    const DryCopy& input;
    Crossfade fade;   ///< the path's share of the output
    LinearSmoother gain;   ///< half the wet level, gliding as the reverbs' gains do
    juce::AudioBuffer<float> joinBlock;   ///< the previous piece's read carried on, for the join
    std::vector<float> joinShares;   ///< the new piece's share across a join of full length
    std::vector<float> sharesOfJoin;   ///< every so many of joinShares, for a join of sharesOfJoinLength
    int sharesOfJoinLength = 0;
    int previousStart = -1;   ///< where in the ring the last piece began, or -1 with no piece to join
    int previousLength = 0;
};
