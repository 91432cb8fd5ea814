/*
 * Adds a warble to the reverb output. The part of each sample beyond the scaled dry signal goes
 * into a per-channel delay line and is read back at a delay swung by a sine, then mixed in by a
 * smoothed amount, optionally followed by a slow sine on the stereo width. prepare must size the
 * lines before process runs.
 */
#include "VeltModulation.h"

#include <cmath>

void VeltModulation::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // At 44.1 kHz the lines hold 4414 samples and the base delay is 1102.
    const int length = (int) (sampleRate * 0.1) + 4;
    warbleDelayL.resize (length);
    warbleDelayR.resize (length);
    warbleBaseDelay = (int) (sampleRate * 0.025);
    warbleAmount.reset (sampleRate, 0.05);
}

void VeltModulation::clear (float veltEffect) noexcept
{
    juce::FloatVectorOperations::clear (warbleDelayL.getRawDataPointer(), warbleDelayL.size());
    juce::FloatVectorOperations::clear (warbleDelayR.getRawDataPointer(), warbleDelayR.size());
    warbleWritePos = 0;
    warblePhase = 0.0f;
    warbleAmount.setCurrentAndTargetValue (veltEffect);
    widthModPhase = 0.0f;
    amountSettled = false;
}

void VeltModulation::followAmount (float veltEffect) noexcept
{
    // Only the first block after clear jumps straight to its amount; later changes ramp over 0.05
    // seconds.
    if (amountSettled)
    {
        warbleAmount.setTargetValue (veltEffect);
        return;
    }

    warbleAmount.setCurrentAndTargetValue (veltEffect);
    amountSettled = true;
}

namespace
{
    inline float advancePhase (float phase, float increment) noexcept
    {
        phase += increment;
        // A single subtraction is enough while the increment stays below twoPi.
        return phase >= VeltModulation::twoPi ? phase - VeltModulation::twoPi : phase;
    }
}

void VeltModulation::process (float* const* channels, const float* const* dry, int numChannels,
                              int numSamples, const Settings& s) noexcept
{
    followAmount (s.veltEffect);

    const int len = warbleDelayL.size();

    if (numSamples < 1 || len < 1)
        return;

    const bool stereo = numChannels > 1;
    const float* dryL = dry[0];
    const float* dryR = stereo ? dry[1] : dry[0];
    float* outL = channels[0];
    float* outR = stereo ? channels[1] : nullptr;
    float* lineL = warbleDelayL.getRawDataPointer();
    float* lineR = warbleDelayR.getRawDataPointer();

    const float base = (float) warbleBaseDelay;
    const float delta = s.veltSpeed * twoPi / (float) sampleRate;
    const float deltaWidth = widthModIncrementTimesRate / (float) sampleRate;
    const bool modulateWidth = s.widthMod > 0.0f && stereo;
    const float D = s.dryLevel;
    int w = warbleWritePos;

    for (int i = 0; i < numSamples; ++i)
    {
        const float v = warbleAmount.getNextValue();
        const float xL = outL[i];
        const float xR = stereo ? outR[i] : xL;
        // Subtracting the scaled dry leaves only the processed part, which is what gets delayed.
        const float eL = xL - D * dryL[i];
        const float eR = xR - D * dryR[i];

        lineL[w] = eL;
        lineR[w] = eR;

        warblePhase = advancePhase (warblePhase, delta);
        const float T = base + (base * depth * v) * std::sin (warblePhase);
        const int k = (int) T;
        const float f = T - (float) k;

        int i0 = w - k;
        if (i0 < 0) i0 += len;
        // i1 is one sample older than i0 and wraps from index 0 to the end. f blends toward it, so
        // a delay of 3.25 takes 75% of the sample 3 back and 25% of the one 4 back.
        const int i1 = i0 == 0 ? len - 1 : i0 - 1;

        const float gL = lineL[i0] * (1.0f - f) + lineL[i1] * f;
        const float gR = lineR[i0] * (1.0f - f) + lineR[i1] * f;

        float yL, yR;

        if (s.phantom)
        {
            yL = v * gL;
            yR = v * gR;
        }
        else
        {
            // As the amount goes from 0 to 1 the undelayed processed part is swapped for the
            // delayed one; at 0 the input passes exactly.
            yL = xL + v * (gL - eL);
            yR = xR + v * (gR - eR);
        }

        if (modulateWidth)
        {
            widthModPhase = advancePhase (widthModPhase, deltaWidth);
            const float m = 1.0f + s.widthMod * std::sin (widthModPhase);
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
