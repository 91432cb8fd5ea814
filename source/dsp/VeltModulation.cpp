#include "VeltModulation.h"

#include "PreDelay.h"

#include <algorithm>
#include <cmath>

VeltModulation::Settings VeltModulation::Settings::of (const BlockSettings& settings) noexcept
{
    Settings s;
    s.veltEffect = settings.veltEffect;
    s.veltSpeed = settings.veltSpeed;
    s.widthMod = settings.widthMod;
    s.dryLevel = settings.reverbParameters().dryLevel;
    s.phantom = settings.phantom;
    return s;
}

void VeltModulation::prepare (double newSampleRate, int)
{
    sampleRate = newSampleRate;
    const int length = PreDelay::lineLength (sampleRate);
    warbleDelayL.resize (length);
    warbleDelayR.resize (length);
    warbleBaseDelay = (int) (sampleRate * baseDelaySeconds);
    warbleAmount.reset (sampleRate, amountRampSeconds);
    phantomFade.prepare (sampleRate);
    widthModDepth.reset (sampleRate, amountRampSeconds);
}

void VeltModulation::clear() noexcept
{
    // Also called before prepare, when the lines are still empty (a null pointer the
    // framework's vector clear must not get).
    warbleDelayL.fill (0.0f);
    warbleDelayR.fill (0.0f);
    warbleWritePos = 0;
    warblePhase = 0.0f;
    warbleAmount.setCurrentAndTargetValue (0.0f);
    widthModPhase = 0.0f;
    settled = false;
}

void VeltModulation::follow (const Settings& s) noexcept
{
    if (settled)
    {
        warbleAmount.setTargetValue (s.veltEffect);
        widthModDepth.setTargetValue (s.widthMod);
        phantomFade.headFor (s.phantom);
        return;
    }

    warbleAmount.setCurrentAndTargetValue (s.veltEffect);
    widthModDepth.setCurrentAndTargetValue (s.widthMod);
    phantomFade.jumpTo (s.phantom);
    settled = true;
}

namespace
{
    // Oscillator sines are computed a short run at a time, so the sine loop can vectorise.
    constexpr int chunkSize = 64;

    inline float advancePhase (float phase, float increment) noexcept
    {
        phase += increment;
        return phase >= VeltModulation::twoPi ? phase - VeltModulation::twoPi : phase;
    }

    /** Steps `phase` once per sample and writes the sine of each new phase. */
    void sweep (float& phase, float increment, float* sines, int n) noexcept
    {
        float phases[chunkSize];

        for (int i = 0; i < n; ++i)
            phases[i] = phase = advancePhase (phase, increment);

        for (int i = 0; i < n; ++i)
            sines[i] = VeltModulation::sine (phases[i]);
    }
}

float VeltModulation::sine (float phase) noexcept
{
    // sin x = -sin (x - pi), and sin is odd and symmetric about pi/2: folding |x - pi| onto
    // [0, pi/2] leaves a range where the odd series up to x^11 is within 6e-8 of the true sine,
    // below single precision's rounding. Written without branches so runs of it vectorise.
    constexpr float pi = 3.14159265f;
    const float r = phase - pi;
    const float a = std::abs (r);
    const float mirrored = pi - a;
    const float f = std::min (a, mirrored);
    const float f2 = f * f;
    const float series = f * (1.0f + f2 * (-1.0f / 6.0f + f2 * (1.0f / 120.0f + f2 * (-1.0f / 5040.0f + f2 * (1.0f / 362880.0f + f2 * (-1.0f / 39916800.0f))))));
    return std::copysign (series, -r);
}

void VeltModulation::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    const auto s = Settings::of (settings);
    const int numSamples = slice.numSamples;
    follow (s);

    if (numSamples < 1 || warbleDelayL.isEmpty())
        return;

    const float delta = s.veltSpeed * twoPi / (float) sampleRate;
    const float deltaWidth = widthModIncrementTimesRate / (float) sampleRate;
    const bool modulateWidth = (s.widthMod > 0.0f || widthModDepth.isSmoothing()) && slice.isStereo();

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int n = juce::jmin (chunkSize, numSamples - start);
        float warbleSines[chunkSize], widthSwings[chunkSize], phantomShares[chunkSize];
        sweep (warblePhase, delta, warbleSines, n);

        if (modulateWidth)
        {
            sweep (widthModPhase, deltaWidth, widthSwings, n);
            scaleByDepth (widthSwings, n);
        }

        const bool switchingPhantom = phantomFade.isMoving();

        if (switchingPhantom)
            for (int i = 0; i < n; ++i)
                phantomShares[i] = phantomFade.next();

        const float* swings = modulateWidth ? widthSwings : nullptr;

        if (switchingPhantom)
            processChunk<true> (slice, start, n, s, warbleSines, swings, phantomShares);
        else
            processChunk<false> (slice, start, n, s, warbleSines, swings, nullptr);
    }
}

void VeltModulation::scaleByDepth (float* widthSwings, int n) noexcept
{
    // A depth at rest gives the same products as always (its value is the knob's exactly), without
    // a step of the glide per sample.
    if (! widthModDepth.isSmoothing())
    {
        juce::FloatVectorOperations::multiply (widthSwings, widthModDepth.getTargetValue(), n);
        return;
    }

    for (int i = 0; i < n; ++i)
        widthSwings[i] = widthModDepth.getNextValue() * widthSwings[i];
}

// Compiled twice: the per-sample test of a Phantom crossfade costs about a tenth of this stage
// in 16-frame blocks, where the compiler no longer splits the loop by itself.
template <bool phantomFading>
void VeltModulation::processChunk (AudioSlice slice, int start, int n, const Settings& s,
                                   const float* warbleSines, const float* widthSwings,
                                   const float* phantomShares) noexcept
{
    const bool stereo = slice.isStereo();
    const float* dryL = dry.channel (0) + start;
    const float* dryR = (stereo ? dry.rightOrLeft() : dry.channel (0)) + start;
    float* outL = slice.channel (0) + start;
    float* outR = stereo ? slice.channel (1) + start : nullptr;
    float* lineL = warbleDelayL.getRawDataPointer();
    float* lineR = warbleDelayR.getRawDataPointer();
    const int len = warbleDelayL.size();
    const float base = (float) warbleBaseDelay;
    const float D = s.dryLevel;
    int w = warbleWritePos;

    for (int i = 0; i < n; ++i)
    {
        const float v = warbleAmount.getNextValue();
        const float xL = outL[i];
        const float xR = stereo ? outR[i] : xL;
        const float eL = xL - D * dryL[i];
        const float eR = xR - D * dryR[i];

        lineL[w] = eL;
        lineR[w] = eR;

        const float T = base + (base * depth * v) * warbleSines[i];
        const int k = (int) T;
        const float f = T - (float) k;

        int i0 = w - k;
        if (i0 < 0) i0 += len;
        const int i1 = i0 == 0 ? len - 1 : i0 - 1;

        const float gL = lineL[i0] * (1.0f - f) + lineL[i1] * f;
        const float gR = lineR[i0] * (1.0f - f) + lineR[i1] * f;
        float yL = s.phantom ? v * gL : xL + v * (gL - eL);
        float yR = s.phantom ? v * gR : xR + v * (gR - eR);

        if constexpr (phantomFading)
        {
            const float p = phantomShares[i];
            yL = (1.0f - p) * (xL + v * (gL - eL)) + p * (v * gL);
            yR = (1.0f - p) * (xR + v * (gR - eR)) + p * (v * gR);
        }

        if (widthSwings != nullptr)
        {
            const float m = 1.0f + widthSwings[i];
            const float mid = (yL + yR) * 0.5f;
            const float side = (yL - yR) * 0.5f;
            outL[i] = mid + m * side;
            outR[i] = mid - m * side;
        }
        else
        {
            outL[i] = yL;
            if (stereo) outR[i] = yR;
        }

        if (++w == len) w = 0;
    }

    warbleWritePos = w;
}
