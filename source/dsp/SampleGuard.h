#pragma once

#include "AudioSlice.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Keeps numbers that are not audio out of the signal chain and away from the host.

    A NaN or an infinity that reaches the reverbs' feedback loops, the filters or the delay
    lines stays there for good (NaN times Freeze's zero input gain is still NaN), and the tail
    of an absurd magnitude such as 1e30 stays far above full scale for minutes. Each check is
    one branch-free pass over a channel that the compiler vectorises; only a block that fails
    it takes the slow path. */
class SampleGuard
{
public:
    /** Input samples at or beyond this magnitude count as damaged: 2^32, beyond every PCM
        format, even 32-bit integers copied into floats without scaling (2^31 at most). */
    static constexpr float damagedFrom = 4294967296.0f;

    /** True when no sample of the run is NaN, infinite, damaged or subnormal. */
    static bool isClean (const float* samples, int numSamples) noexcept;

    /** True when no sample of the run is NaN or infinite. */
    static bool isFinite (const float* samples, int numSamples) noexcept;

    /** Silences every NaN, infinite or damaged sample of the host's input and turns every
        subnormal one into a zero of its sign, which is what the flush-to-zero arithmetic of
        the audio path makes of it anyway. Clean channels are left as they are. */
    static void cleanInput (AudioSlice slice) noexcept;

    /** Silences the whole block, and returns true, when any sample of it is not finite. */
    static bool silenceIfNotFinite (AudioSlice slice) noexcept;
};
