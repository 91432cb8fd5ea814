#pragma once

#include "Biquad.h"

/** The high-cut (low-pass) and low-cut (high-pass) Butterworth filters on the reverb's
    output. Coefficients are recomputed only when a corner moves. */
class TailFilters
{
public:
    /** Corners at or beyond these leave the signal untouched. */
    static constexpr float highCutBypassFrom = 19900.0f;
    static constexpr float lowCutBypassUpTo = 21.0f;

    /** Zeroes the filter state and forgets the cached corners, so the next block recomputes
        the coefficients of any corner away from 20 kHz / 20 Hz at the then current rate. */
    void clear() noexcept;

    void updateCoefficients (float highCut, float lowCut, double sampleRate) noexcept;

    /** Runs the filters whose corners are inside their thresholds, low-pass first. Both
        channels and both filters go through one loop: the sections are serial chains, and
        interleaving independent ones keeps the processor busy. */
    void process (float* const* channels, int numChannels, int numSamples,
                  float highCut, float lowCut) noexcept;

    Biquad highCutL, highCutR, lowCutL, lowCutR;
    float lastHighCut = 20000.0f;
    float lastLowCut = 20.0f;
};
