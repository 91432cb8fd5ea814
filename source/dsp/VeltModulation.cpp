#include "VeltModulation.h"

#include "PreDelay.h"
#include "ReverbCore.h"

#include "SameNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

    /** The output less the dry level times the dry input: what the reverb added. */
    void estimateWet (float* estimate, const float* output, const float* dryInput, const float* dryLevels, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            estimate[i] = output[i] - dryLevels[i] * dryInput[i];
    }

    /** Scales the side signal of a frame by 1 + `swing`. */
    inline void widen (float& left, float& right, float swing) noexcept
    {
        const float m = 1.0f + swing;
        const float mid = (left + right) * 0.5f;
        const float side = (left - right) * 0.5f;
        left = mid + m * side;
        right = mid - m * side;
    }

    /** Steps `phase` once per sample and writes the sine of each new phase. */
    void sweep (float& phase, float increment, float* sines, int n) noexcept
    {
        float phases[VeltModulation::chunkSize];
        VeltModulation::stepPhases (phase, increment, phases, n);
        sinesOf (phases, sines, n);
    }

    float fromBits (std::uint32_t bits) noexcept
    {
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    std::uint32_t exponentBits (float value) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits & 0x7f800000u;
    }

    /** How many steps of `step` from `phase` stay below the end of its binade (and 2 pi), when
        the next two steps do and take the same step; 0 otherwise.

        Within a binade the floats lie on a grid, and adding the increment to a point of the grid
        lands the same number of grid points further on whatever the point: the additions there
        are an arithmetic progression. The one exception is an increment exactly half-way
        between grid points, rounded to the even neighbour: with an odd step, that alternates,
        and the second step shows it. */
    int stepsInBinade (float phase, float next, float afterNext) noexcept
    {
        constexpr std::uint32_t oneExponentStep = 0x00800000u;
        const std::uint32_t exponent = exponentBits (phase);
        const float step = next - phase;

        if (exponent <= 24 * oneExponentStep || ! (next > phase) || ! sameNumber (afterNext - next, step))
            return 0;

        const float top = std::min (fromBits (exponent + oneExponentStep), VeltModulation::twoPi);
        const float gridStep = fromBits (exponent - 23 * oneExponentStep);

        if (! (afterNext < top))
            return 0;

        // All three are whole numbers of grid steps, far below the precision of a double.
        return (int) std::floor ((double) (top - gridStep - phase) / (double) step);
    }
}

void VeltModulation::stepPhases (float& phase, float increment, float* phases, int n) noexcept
{
    for (int i = 0; i < n;)
    {
        const float start = phase;
        const float next = advancePhase (start, increment);
        const int steps = juce::jmin (n - i, stepsInBinade (start, next, advancePhase (next, increment)));

        if (steps == 0)
        {
            phases[i++] = phase = next;
            continue;
        }

        // Each product and sum is exact: both are whole numbers of grid steps inside the binade.
        const float step = next - start;

        for (int k = 0; k < steps; ++k)
            phases[i + k] = start + (float) (k + 1) * step;

        i += steps;
        phase = phases[i - 1];
    }
}

void VeltModulation::advanceWarble (float* phases, int n) noexcept
{
    const auto increment = [this] (float speed) { return speed * twoPi / (float) sampleRate; };

    // At rest the increment is the one the speed always gave, without a step of the glide per
    // sample.
    if (! warbleSpeed.isSmoothing())
    {
        stepPhases (warblePhase, increment (warbleSpeed.getTargetValue()), phases, n);
        return;
    }

    for (int i = 0; i < n; ++i)
        phases[i] = warblePhase = advancePhase (warblePhase, increment (warbleSpeed.getNextValue()));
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
        float warblePhases[chunkSize], widthSwings[chunkSize], dryLevels[chunkSize];
        advanceWarble (warblePhases, n);
        follow (dryLevel, dryLevels, n);
        const float* swings = nullptr;

        if (modulateWidth)
        {
            sweep (widthModPhase, deltaWidth, widthSwings, n);
            scaleByDepth (widthSwings, n);
            swings = widthSwings;
        }

        if (isSilent())
            recordOnly (slice, start, n, dryLevels, swings);
        else
            warble (slice, start, n, s, warblePhases, dryLevels, swings);
    }
}

bool VeltModulation::isSilent() const noexcept
{
    return ! warbleAmount.isSmoothing() && sameNumber (warbleAmount.getTargetValue(), 0.0f)
        && ! sweepDepth.isSmoothing() && ! phantomFade.isHeadingOn() && ! phantomFade.isMoving();
}

void VeltModulation::warble (AudioSlice slice, int start, int n, const Settings& s, const float* warblePhases,
                             const float* dryLevels, const float* widthSwings) noexcept
{
    // Every read lies behind the sample being written, and the longest delay (45 ms) is far short
    // of the line (100 ms) less a chunk: no read reaches the places the chunk writes after its
    // own sample. So the whole chunk's estimate can go into the lines before the reads, and each
    // read still finds what it would have found sample by sample.
    LineReads estimates, delayed;
    float sines[chunkSize], depths[chunkSize], amounts[chunkSize], fractions[chunkSize], phantomShares[chunkSize];
    int newer[chunkSize], older[chunkSize];
    const int writtenFrom = warbleWritePos;
    record (slice, start, n, dryLevels, estimates);
    sinesOf (warblePhases, sines, n);
    follow (sweepDepth, depths, n);
    follow (warbleAmount, amounts, n);
    findReads (writtenFrom, n, sines, depths, newer, older, fractions);
    readLines (n, newer, older, fractions, delayed);

    if (! phantomFade.isMoving())
    {
        mix<false> (slice, start, n, s.phantom, amounts, estimates, delayed, nullptr, widthSwings);
        return;
    }

    for (int i = 0; i < n; ++i)
        phantomShares[i] = phantomFade.next();

    mix<true> (slice, start, n, s.phantom, amounts, estimates, delayed, phantomShares, widthSwings);
}

void VeltModulation::recordOnly (AudioSlice slice, int start, int n, const float* dryLevels, const float* widthSwings) noexcept
{
    // With no warble to add, the output is the input (widened by the width modulation); the
    // lines only keep the wet estimate for when the warble comes back.
    LineReads estimates;
    record (slice, start, n, dryLevels, estimates);

    if (widthSwings != nullptr)
        for (int i = 0; i < n; ++i)
            widen (slice.channel (0)[start + i], slice.channel (1)[start + i], widthSwings[i]);
}

void VeltModulation::record (AudioSlice slice, int start, int n, const float* dryLevels, LineReads& estimates) noexcept
{
    // A mono slice's estimate goes into both lines.
    const bool stereo = slice.isStereo();
    const float* outputs[] = { slice.channel (0) + start, slice.rightOrLeft() + start };
    const float* dries[] = { dry.channel (0) + start, (stereo ? dry.rightOrLeft() : dry.channel (0)) + start };
    float* lines[] = { warbleDelayL.getRawDataPointer(), warbleDelayR.getRawDataPointer() };
    const int len = warbleDelayL.size();
    const int beforeWrap = juce::jmin (n, len - warbleWritePos);

    for (int ch = 0; ch < 2; ++ch)
    {
        estimateWet (estimates[ch], outputs[ch], dries[ch], dryLevels, n);
        std::copy (estimates[ch], estimates[ch] + beforeWrap, lines[ch] + warbleWritePos);
        std::copy (estimates[ch] + beforeWrap, estimates[ch] + n, lines[ch]);
    }

    warbleWritePos = (warbleWritePos + n) % len;
}

void VeltModulation::findReads (int writtenFrom, int n, const float* sines, const float* depths, int* newer,
                                int* older, float* fractions) const noexcept
{
    // The delay in samples, split into the whole samples back from the write position and the
    // fraction of the way to the sample before.
    const int len = warbleDelayL.size();
    const float base = (float) warbleBaseDelay;

    for (int i = 0; i < n; ++i)
    {
        const float T = base + (base * depth * depths[i]) * sines[i];
        const int k = (int) T;
        fractions[i] = T - (float) k;
        const int read = writtenFrom + i - k;
        newer[i] = read < 0 ? read + len : (read >= len ? read - len : read);
        older[i] = newer[i] == 0 ? len - 1 : newer[i] - 1;
    }
}

void VeltModulation::readLines (int n, const int* newer, const int* older, const float* fractions,
                                LineReads& delayed) const noexcept
{
    const float* lines[] = { warbleDelayL.getRawDataPointer(), warbleDelayR.getRawDataPointer() };

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            delayed[ch][i] = lines[ch][newer[i]] * (1.0f - fractions[i]) + lines[ch][older[i]] * fractions[i];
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
void VeltModulation::mix (AudioSlice slice, int start, int n, bool phantom, const float* amounts,
                          const LineReads& estimates, const LineReads& delayed, const float* phantomShares,
                          const float* widthSwings) const noexcept
{
    const bool stereo = slice.isStereo();
    float* outL = slice.channel (0) + start;
    float* outR = stereo ? slice.channel (1) + start : nullptr;

    for (int i = 0; i < n; ++i)
    {
        const float v = amounts[i];
        const float xL = outL[i];
        const float xR = stereo ? outR[i] : xL;
        const float eL = estimates[0][i];
        const float eR = estimates[1][i];
        const float gL = delayed[0][i];
        const float gR = delayed[1][i];
        float yL = phantom ? v * gL : xL + v * (gL - eL);
        float yR = phantom ? v * gR : xR + v * (gR - eR);

        if constexpr (phantomFading)
        {
            const float p = phantomShares[i];
            yL = (1.0f - p) * (xL + v * (gL - eL)) + p * (v * gL);
            yR = (1.0f - p) * (xR + v * (gR - eR)) + p * (v * gR);
        }

        if (widthSwings != nullptr)
            widen (yL, yR, widthSwings[i]);

        outL[i] = yL;
        if (stereo) outR[i] = yR;
    }
}
