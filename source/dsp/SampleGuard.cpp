#include "SampleGuard.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
    // The checks look at a sample's bit pattern as an integer: its magnitude bits order like
    // the magnitude itself, and integer arithmetic vectorises without reordering any float sum.
    // Bit 31 of each term below is set exactly when the sample fails; OR-ing them keeps the
    // loop free of branches. Flush-to-zero arithmetic would read a subnormal as zero, so only
    // the bits can tell one.
    constexpr std::uint32_t magnitudeMask = 0x7fffffffu;
    constexpr std::uint32_t smallestNormal = 0x00800000u;
    constexpr std::uint32_t infinity = 0x7f800000u;
    constexpr std::uint32_t damaged = 0x4f800000u;   // 2^32
    constexpr std::uint32_t signBit = 0x80000000u;

    inline std::uint32_t magnitudeOf (float sample) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &sample, sizeof (bits));
        return bits & magnitudeMask;
    }

    /** Bit 31 set when the magnitude `m` is at or beyond `limit`. */
    inline std::uint32_t atOrBeyond (std::uint32_t m, std::uint32_t limit) noexcept
    {
        return m + (signBit - limit);
    }

    /** Bit 31 set when the magnitude `m` is subnormal: below the smallest normal, and not 0. */
    inline std::uint32_t subnormal (std::uint32_t m) noexcept
    {
        return (m - smallestNormal) & (0u - m);
    }

    inline float cleaned (float sample) noexcept
    {
        const auto m = magnitudeOf (sample);

        if (m < smallestNormal)
            return std::copysign (0.0f, sample);

        return m < damaged ? sample : 0.0f;
    }

    inline std::uint32_t failsClean (float sample) noexcept
    {
        const auto m = magnitudeOf (sample);
        return atOrBeyond (m, damaged) | subnormal (m);
    }

    inline std::uint32_t failsFinite (float sample) noexcept { return atOrBeyond (magnitudeOf (sample), infinity); }

    /** True when `fails` passes every sample of the slice. Both channels of a stereo slice go
        through one loop: a short slice then pays the loop's set-up once, not per channel. */
    template <typename Fails>
    bool allPass (AudioSlice slice, Fails fails) noexcept
    {
        const float* left = slice.channel (0);
        const float* right = slice.rightOrLeft();
        std::uint32_t failed = 0;

        for (int i = 0; i < slice.numSamples; ++i)
            failed |= fails (left[i]) | fails (right[i]);

        return (failed & signBit) == 0;
    }
}

bool SampleGuard::isClean (const float* samples, int numSamples) noexcept
{
    std::uint32_t failed = 0;

    for (int i = 0; i < numSamples; ++i)
        failed |= failsClean (samples[i]);

    return (failed & signBit) == 0;
}

bool SampleGuard::isFinite (const float* samples, int numSamples) noexcept
{
    std::uint32_t failed = 0;

    for (int i = 0; i < numSamples; ++i)
        failed |= failsFinite (samples[i]);

    return (failed & signBit) == 0;
}

void SampleGuard::cleanInput (AudioSlice slice) noexcept
{
    if (slice.numChannels < 1 || allPass (slice, failsClean))
        return;

    // A clean sample comes out of `cleaned` as it went in, so both channels can go through.
    for (int ch = 0; ch < slice.numChannels; ++ch)
    {
        float* samples = slice.channel (ch);

        for (int i = 0; i < slice.numSamples; ++i)
            samples[i] = cleaned (samples[i]);
    }
}

bool SampleGuard::silenceIfNotFinite (AudioSlice slice) noexcept
{
    if (slice.numChannels < 1 || allPass (slice, failsFinite))
        return false;

    for (int ch = 0; ch < slice.numChannels; ++ch)
        juce::FloatVectorOperations::clear (slice.channel (ch), slice.numSamples);

    return true;
}
