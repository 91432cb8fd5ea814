#include "VeltModulation.h"

#include "PreDelay.h"
#include "ReverbCore.h"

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
    warbleSpeed.reset (sampleRate, amountRampSeconds);
    sweepDepth.reset (sampleRate, sweepDepthRampSeconds);
    phantomFade.prepare (sampleRate);
    widthModDepth.reset (sampleRate, amountRampSeconds);
    dryLevel.reset (sampleRate, ReverbCore::glideSeconds);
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
    phantomFade.forgetSetting();
}

void VeltModulation::follow (const Settings& s) noexcept
{
    if (phantomFade.takeFirstSetting())
    {
        warbleAmount.setCurrentAndTargetValue (s.veltEffect);
        warbleSpeed.setCurrentAndTargetValue (s.veltSpeed);
        sweepDepth.setCurrentAndTargetValue (s.veltEffect);
        widthModDepth.setCurrentAndTargetValue (s.widthMod);
        dryLevel.setCurrentAndTargetValue (s.dryLevel);
        phantomFade.jumpTo (s.phantom);
        return;
    }

    warbleAmount.setTargetValue (s.veltEffect);
    warbleSpeed.setTargetValue (s.veltSpeed);
    sweepDepth.setTargetValue (s.veltEffect);
    widthModDepth.setTargetValue (s.widthMod);
    dryLevel.setTargetValue (s.dryLevel);
    phantomFade.headFor (s.phantom);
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

    void sinesOf (const float* phases, float* sines, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            sines[i] = VeltModulation::sine (phases[i]);
    }

    /** Steps `phase` once per sample and writes the sine of each new phase. */
    void sweep (float& phase, float increment, float* sines, int n) noexcept
    {
        float phases[chunkSize];

        for (int i = 0; i < n; ++i)
            phases[i] = phase = advancePhase (phase, increment);

        sinesOf (phases, sines, n);
    }
}

void VeltModulation::sweepWarble (float* warbleSines, int n) noexcept
{
    const auto increment = [this] (float speed) { return speed * twoPi / (float) sampleRate; };

    // At rest the increment is the one the speed always gave, without a step of the glide per
    // sample.
    if (! warbleSpeed.isSmoothing())
    {
        sweep (warblePhase, increment (warbleSpeed.getTargetValue()), warbleSines, n);
        return;
    }

    float phases[chunkSize];

    for (int i = 0; i < n; ++i)
        phases[i] = warblePhase = advancePhase (warblePhase, increment (warbleSpeed.getNextValue()));

    sinesOf (phases, warbleSines, n);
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

    const float deltaWidth = widthModIncrementTimesRate / (float) sampleRate;
    const bool modulateWidth = (s.widthMod > 0.0f || widthModDepth.isSmoothing()) && slice.isStereo();

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int n = juce::jmin (chunkSize, numSamples - start);
        float warbleSines[chunkSize], widthSwings[chunkSize], phantomShares[chunkSize], dryLevels[chunkSize], sweepDepths[chunkSize];
        sweepWarble (warbleSines, n);
        follow (dryLevel, dryLevels, n);
        follow (sweepDepth, sweepDepths, n);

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
            processChunk<true> (slice, start, n, s, warbleSines, swings, phantomShares, dryLevels, sweepDepths);
        else
            processChunk<false> (slice, start, n, s, warbleSines, swings, nullptr, dryLevels, sweepDepths);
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

void VeltModulation::follow (LinearSmoother& value, float* values, int n) noexcept
{
    // At rest the value is the setting's exactly, as it always was.
    if (! value.isSmoothing())
    {
        std::fill (values, values + n, value.getTargetValue());
        return;
    }

    for (int i = 0; i < n; ++i)
        values[i] = value.getNextValue();
}

// Compiled twice: the per-sample test of a Phantom crossfade costs about a tenth of this stage
// in 16-frame blocks, where the compiler no longer splits the loop by itself.
template <bool phantomFading>
void VeltModulation::processChunk (AudioSlice slice, int start, int n, const Settings& s,
                                   const float* warbleSines, const float* widthSwings,
                                   const float* phantomShares, const float* dryLevels, const float* sweepDepths) noexcept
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
    int w = warbleWritePos;

    for (int i = 0; i < n; ++i)
    {
        const float v = warbleAmount.getNextValue();
        const float xL = outL[i];
        const float xR = stereo ? outR[i] : xL;
        const float eL = xL - dryLevels[i] * dryL[i];
        const float eR = xR - dryLevels[i] * dryR[i];

        lineL[w] = eL;
        lineR[w] = eR;

        const float T = base + (base * depth * sweepDepths[i]) * warbleSines[i];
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
