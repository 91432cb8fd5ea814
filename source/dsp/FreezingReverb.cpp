#include "FreezingReverb.h"

void FreezingReverb::prepare (double sampleRate, int)
{
    reverb.setSampleRate (sampleRate);
    freezeFade.prepare (sampleRate);
}

void FreezingReverb::clear() noexcept
{
    reverb.reset();
    freezeFade.forgetSetting();
}

void FreezingReverb::restartAt (const BlockSettings& settings) noexcept
{
    clear();
    reverb.setParameters (settings.reverbParameters());
    reverb.endGlides();
}

void FreezingReverb::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    const auto parameters = settings.reverbParameters();
    freezeFade.follow (settings.freeze);

    if (! freezeFade.isMoving())
    {
        run (slice, 0, slice.numSamples, parameters);
        return;
    }

    // Freezing, the reverb takes the input fading out and holds the tail only once it is gone;
    // letting go, it stops holding at once and the input fades in.
    const int fading = juce::jmin (slice.numSamples, freezeFade.stepsLeft());
    const bool freezing = freezeFade.isHeadingOn();
    fadeInput (slice, fading);

    auto unfrozen = parameters;
    unfrozen.freezeMode = 0.0f;
    const int heldFrom = freezing ? fading : slice.numSamples;
    run (slice, 0, heldFrom, unfrozen);
    run (slice, heldFrom, slice.numSamples, parameters);
}

void FreezingReverb::fadeInput (AudioSlice slice, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float inputShare = 1.0f - freezeFade.next();

        for (int ch = 0; ch < slice.numChannels; ++ch)
            slice.channel (ch)[i] *= inputShare;
    }

    // A freeze that finished fading in this slice mutes the input for the rest of it.
    if (freezeFade.isHeadingOn())
        for (int ch = 0; ch < slice.numChannels; ++ch)
            juce::FloatVectorOperations::clear (slice.channel (ch) + numSamples, slice.numSamples - numSamples);
}

void FreezingReverb::run (AudioSlice slice, int start, int end, const ReverbCore::Parameters& parameters) noexcept
{
    if (end <= start)
        return;

    reverb.setParameters (parameters);

    if (slice.isStereo())
        reverb.processStereo (slice.channel (0) + start, slice.channel (1) + start, end - start);
    else
        reverb.processMono (slice.channel (0) + start, end - start);
}
