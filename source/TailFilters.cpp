/*
 * Keeps a left and right section for each of the two filters. Coefficients are recomputed only
 * when a corner differs from its cached value. Each pair runs only when its corner has moved past
 * its bypass threshold.
 */
#include "TailFilters.h"

void TailFilters::clear() noexcept
{
    for (auto* f : { &highCutL, &highCutR, &lowCutL, &lowCutR })
        f->reset();

    // After a clear, a corner of exactly 20 kHz or 20 Hz is not recomputed, which does no harm
    // because process bypasses both of those values.
    lastHighCut = 20000.0f;
    lastLowCut = 20.0f;
}

void TailFilters::updateCoefficients (float highCut, float lowCut, double sampleRate) noexcept
{
    if (highCut != lastHighCut)
    {
        const auto c = juce::IIRCoefficients::makeLowPass (sampleRate, highCut);
        highCutL.setCoefficients (c);
        highCutR.setCoefficients (c);
        lastHighCut = highCut;
    }

    if (lowCut != lastLowCut)
    {
        const auto c = juce::IIRCoefficients::makeHighPass (sampleRate, lowCut);
        lowCutL.setCoefficients (c);
        lowCutR.setCoefficients (c);
        lastLowCut = lowCut;
    }
}

void TailFilters::process (float* const* channels, int numChannels, int numSamples,
                           float highCut, float lowCut) noexcept
{
    const bool stereo = numChannels > 1;

    if (highCut < highCutBypassFrom)
    {
        highCutL.processSamples (channels[0], numSamples);
        if (stereo) highCutR.processSamples (channels[1], numSamples);
    }

    if (lowCut > lowCutBypassUpTo)
    {
        lowCutL.processSamples (channels[0], numSamples);
        if (stereo) lowCutR.processSamples (channels[1], numSamples);
    }
}
