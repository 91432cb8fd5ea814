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
    highCutCorner.reset (newSampleRate / glideStep, glideSeconds);
    lowCutCorner.reset (newSampleRate / glideStep, glideSeconds);
    highCutIn.prepare (newSampleRate);
    lowCutIn.prepare (newSampleRate);
    forgetCorners();
}

void TailFilters::clear() noexcept
{
    for (auto* f : { &highCutL, &highCutR, &lowCutL, &lowCutR })
        f->reset();

    forgetCorners();
    settled = false;
    stepLeft = 0;
}

void TailFilters::forgetCorners() noexcept
{
    lastHighCut = 20000.0f;
    lastLowCut = 20.0f;
}

void TailFilters::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    highCutOpen = highCutOpenFrom (preparedRate);
    follow (settings.highCut, settings.lowCut);

    if (isResting())
    {
        updateCoefficients (settings.highCut, settings.lowCut, preparedRate);
        filter (slice, settings.highCut, settings.lowCut);
    }
    else
    {
        glide (slice);
    }
}

void TailFilters::follow (float highCut, float lowCut) noexcept
{
    // A NaN corner is no new place to go to.
    const bool newHighCut = cornerMoved (highCut, highCutCorner.getTargetValue());
    const bool newLowCut = cornerMoved (lowCut, lowCutCorner.getTargetValue());

    if (! settled)
    {
        // A glide that a clear cut short ends where it was going.
        highCutCorner.setCurrentAndTargetValue (newHighCut ? highCut : highCutCorner.getTargetValue());
        lowCutCorner.setCurrentAndTargetValue (newLowCut ? lowCut : lowCutCorner.getTargetValue());
        highCutIn.jumpTo (highCutCorner.getTargetValue() < highCutOpen);
        lowCutIn.jumpTo (lowCutCorner.getTargetValue() > lowCutBypassUpTo);
        settled = true;
        return;
    }

    if (newHighCut) highCutCorner.setTargetValue (highCut);
    if (newLowCut) lowCutCorner.setTargetValue (lowCut);
}

bool TailFilters::isResting() const noexcept
{
    return ! (stepLeft > 0 || highCutCorner.isSmoothing() || lowCutCorner.isSmoothing() || highCutIn.isMoving() || lowCutIn.isMoving());
}

void TailFilters::glide (AudioSlice slice) noexcept
{
    // Steps run on across slices, so the glide takes as long whatever the host's block size.
    for (int start = 0; start < slice.numSamples;)
    {
        if (stepLeft == 0)
            stepCorners();

        const int n = juce::jmin (stepLeft, slice.numSamples - start);
        filterStep (slice, start, n);
        start += n;
        stepLeft -= n;
    }
}

void TailFilters::stepCorners() noexcept
{
    lowPassFrom = highCutL;
    highPassFrom = lowCutL;

    const float highCut = highCutCorner.isSmoothing() ? highCutCorner.getNextValue() : highCutCorner.getTargetValue();
    const float lowCut = lowCutCorner.isSmoothing() ? lowCutCorner.getNextValue() : lowCutCorner.getTargetValue();
    updateCoefficients (highCut, lowCut, preparedRate);
    stepLeft = glideStep;

    // The glide's end is the knob's corner exactly, so a filter at rest is the one of that corner.
    highCutIn.headFor (highCut < highCutOpen);
    lowCutIn.headFor (lowCut > lowCutBypassUpTo);
}

void TailFilters::filterStep (AudioSlice slice, int start, int n) noexcept
{
    // Within a step the coefficients move sample by sample from the last step's to this one's:
    // a whole step's change at once rings in the filters' memories as a click.
    float lowPassShare[glideStep], highPassShare[glideStep], along[glideStep];

    for (int i = 0; i < n; ++i)
    {
        lowPassShare[i] = highCutIn.next();
        highPassShare[i] = lowCutIn.next();
        along[i] = (float) (glideStep - stepLeft + i + 1) / (float) glideStep;
    }

    // A filter out for the whole run is not run: its state waits as it was, as when it is off.
    // Within a step a fade goes one way only, so its ends tell.
    const bool lowPass = juce::jmax (lowPassShare[0], lowPassShare[n - 1]) > 0.0f;
    const bool highPass = juce::jmax (highPassShare[0], highPassShare[n - 1]) > 0.0f;
    Biquad* lowPasses[] = { &highCutL, &highCutR };
    Biquad* highPasses[] = { &lowCutL, &lowCutR };

    for (int ch = 0; ch < slice.numChannels; ++ch)
    {
        float* samples = slice.channel (ch) + start;
        Biquad lp = *lowPasses[ch], hp = *highPasses[ch];

        for (int i = 0; i < n; ++i)
        {
            float x = samples[i];

            if (lowPass)
            {
                lp.setCoefficientsBetween (lowPassFrom, *lowPasses[ch], along[i]);
                x = (1.0f - lowPassShare[i]) * x + lowPassShare[i] * lp.process (x);
            }

            if (highPass)
            {
                hp.setCoefficientsBetween (highPassFrom, *highPasses[ch], along[i]);
                x = (1.0f - highPassShare[i]) * x + highPassShare[i] * hp.process (x);
            }

            samples[i] = x;
        }

        lowPasses[ch]->s1 = lp.s1;
        lowPasses[ch]->s2 = lp.s2;
        highPasses[ch]->s1 = hp.s1;
        highPasses[ch]->s2 = hp.s2;
    }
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
