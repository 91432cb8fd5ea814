/*
 * Crossfades between the processed slice and the stored input when the host bypass changes, over a
 * ramp set in prepare. The first block after clear takes its bypass state at once. After that,
 * each change fades sample by sample, and a settled bypass copies the input over the output.
 */
#include "BypassFade.h"

void BypassFade::prepare (double sampleRate, int)
{
    processedShare.reset (sampleRate, fadeSeconds);
}

void BypassFade::clear() noexcept
{
    settled = false;
}

void BypassFade::follow (bool bypassed) noexcept
{
    const float target = bypassed ? 0.0f : 1.0f;

    if (settled)
    {
        processedShare.setTargetValue (target);
        return;
    }

    processedShare.setCurrentAndTargetValue (target);
    settled = true;
}

void BypassFade::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    // follow runs first so this block already sees a new target. A settled share is exactly 0 or
    // 1, so below 0.5 means fully bypassed.
    follow (settings.bypassed);

    // Unbypassed and not fading, the processed slice goes out exactly as it is.
    if (processedShare.isSmoothing())
        fade (slice);
    else if (processedShare.getCurrentValue() < 0.5f)
        replaceWithInput (slice);
}

void BypassFade::replaceWithInput (AudioSlice slice) const noexcept
{
    for (int ch = 0; ch < slice.numChannels; ++ch)
        juce::FloatVectorOperations::copy (slice.channel (ch), input.channel (ch), slice.numSamples);
}

void BypassFade::fade (AudioSlice slice) noexcept
{
    for (int i = 0; i < slice.numSamples; ++i)
    {
        // Written so that the ends of the fade give either signal exactly.
        const float share = processedShare.getNextValue();
        const float inputShare = 1.0f - share;

        for (int ch = 0; ch < slice.numChannels; ++ch)
        {
            float& out = slice.channel (ch)[i];
            out = share * out + inputShare * input.channel (ch)[i];
        }
    }
}
