#include "TailFilters.h"

namespace
{
    constexpr double fullBandRate = 44100.0;
    constexpr double highestCorner = 20000.0;

    /** 1 from 44.1 kHz up, the rate's share of 44.1 kHz below it. */
    double shareOfFullBand (double sampleRate) noexcept
    {
        return juce::jmin (1.0, sampleRate / fullBandRate);
    }

    /** Whether a corner differs from the one the coefficients were made for. Written as two
        ordered comparisons, since JUCE 8's recommended warnings (-Wfloat-equal) refuse "!="
        on floats; a NaN corner never counts as a change, so it never reaches the designs. */
    bool cornerMoved (float corner, float last) noexcept
    {
        return corner < last || corner > last;
    }

    template <bool lowPass, bool highPass, bool stereo>
    void run (float* const* channels, int n, Biquad& lpL, Biquad& lpR, Biquad& hpL, Biquad& hpR) noexcept
    {
        // Local copies keep the state in registers for the whole block.
        Biquad a = lpL, b = lpR, c = hpL, d = hpR;
        float* left = channels[0];
        float* right = stereo ? channels[1] : nullptr;

        for (int i = 0; i < n; ++i)
        {
            float l = left[i];
            if constexpr (lowPass) l = a.process (l);
            if constexpr (highPass) l = c.process (l);
            left[i] = l;

            if constexpr (stereo)
            {
                float r = right[i];
                if constexpr (lowPass) r = b.process (r);
                if constexpr (highPass) r = d.process (r);
                right[i] = r;
            }
        }

        lpL = a;
        lpR = b;
        hpL = c;
        hpR = d;
    }

    template <bool lowPass, bool highPass>
    void runFor (float* const* channels, bool stereo, int n, Biquad& lpL, Biquad& lpR, Biquad& hpL, Biquad& hpR) noexcept
    {
        if (stereo)
            run<lowPass, highPass, true> (channels, n, lpL, lpR, hpL, hpR);
        else
            run<lowPass, highPass, false> (channels, n, lpL, lpR, hpL, hpR);
    }
}

float TailFilters::highCutOpenFrom (double sampleRate) noexcept
{
    return (float) (highCutBypassFrom * shareOfFullBand (sampleRate));
}

double TailFilters::lowPassCorner (float highCut, double sampleRate) noexcept
{
    return juce::jmin ((double) highCut, highestCorner * shareOfFullBand (sampleRate));
}

void TailFilters::prepare (double newSampleRate, int) noexcept
{
    preparedRate = newSampleRate;
    forgetCorners();
}

void TailFilters::clear() noexcept
{
    for (auto* f : { &highCutL, &highCutR, &lowCutL, &lowCutR })
        f->reset();

    forgetCorners();
}

void TailFilters::forgetCorners() noexcept
{
    lastHighCut = 20000.0f;
    lastLowCut = 20.0f;
}

void TailFilters::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    updateCoefficients (settings.highCut, settings.lowCut, preparedRate);
    filter (slice, settings.highCut, settings.lowCut);
}

void TailFilters::updateCoefficients (float highCut, float lowCut, double rate) noexcept
{
    highCutOpen = highCutOpenFrom (rate);

    if (cornerMoved (highCut, lastHighCut))
    {
        const auto c = juce::IIRCoefficients::makeLowPass (rate, lowPassCorner (highCut, rate));
        highCutL.setCoefficients (c);
        highCutR.setCoefficients (c);
        lastHighCut = highCut;
    }

    if (cornerMoved (lowCut, lastLowCut))
    {
        const auto c = juce::IIRCoefficients::makeHighPass (rate, lowCut);
        lowCutL.setCoefficients (c);
        lowCutR.setCoefficients (c);
        lastLowCut = lowCut;
    }
}

void TailFilters::filter (AudioSlice slice, float highCut, float lowCut) noexcept
{
    const bool lowPass = highCut < highCutOpen;
    const bool highPass = lowCut > lowCutBypassUpTo;
    const bool stereo = slice.isStereo();
    float* const* channels = slice.data();
    const int numSamples = slice.numSamples;

    if (lowPass && highPass)
        runFor<true, true> (channels, stereo, numSamples, highCutL, highCutR, lowCutL, lowCutR);
    else if (lowPass)
        runFor<true, false> (channels, stereo, numSamples, highCutL, highCutR, lowCutL, lowCutR);
    else if (highPass)
        runFor<false, true> (channels, stereo, numSamples, highCutL, highCutR, lowCutL, lowCutR);
}
