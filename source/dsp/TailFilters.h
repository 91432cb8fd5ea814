#pragma once

#include "AudioSlice.h"
#include "Biquad.h"
#include "BlockSettings.h"

/** The high-cut (low-pass) and low-cut (high-pass) Butterworth filters on the reverb's
    output. Coefficients are recomputed only when a corner moves. */
class TailFilters
{
public:
    /** Corners at or beyond these leave the signal untouched; below 44.1 kHz the high cut
        opens earlier (highCutOpenFrom). */
    static constexpr float highCutBypassFrom = 19900.0f;
    static constexpr float lowCutBypassUpTo = 21.0f;

    /** Where the high cut opens fully at this rate. The high cut's limits were set for 44.1 kHz,
        where its whole range lies below Nyquist; below that rate they keep their share of the
        rate, 19900 / 44100 of it, since a corner past Nyquist has nothing left to cut. */
    static float highCutOpenFrom (double sampleRate) noexcept;

    /** The corner the low-pass coefficients are made for: the knob's, but below 44.1 kHz no
        higher than 20 kHz's share of 44.1 kHz. Corners above that cap lie past the open point,
        so the cap changes nothing that is heard; it keeps every section the filter holds
        stable, which one at or past Nyquist is not. */
    static double lowPassCorner (float highCut, double sampleRate) noexcept;

    /** Takes the rate the coefficients are made for and forgets the cached corners. */
    void prepare (double sampleRate, int maxBlockSize) noexcept;

    /** Zeroes the filter state and forgets the cached corners, so the next block recomputes
        the coefficients of any corner away from 20 kHz / 20 Hz at the then current rate. */
    void clear() noexcept;

    /** Brings the coefficients to the settings' corners at the prepared rate, then filters. */
    void process (AudioSlice slice, const BlockSettings& settings) noexcept;

    /** Recomputes the coefficients of a corner that moved since the last update. */
    void updateCoefficients (float highCut, float lowCut, double sampleRate) noexcept;

    /** Runs the filters whose corners are inside their thresholds (the high cut's open point at
        the rate of the last update), low-pass first, with the coefficients as they are. Both
        channels and both filters go through one loop: the sections are serial chains, and
        interleaving independent ones keeps the processor busy. */
    void filter (AudioSlice slice, float highCut, float lowCut) noexcept;

    /** Calls `visit (values, count)` with every filter's state. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        for (const auto* f : { &highCutL, &highCutR, &lowCutL, &lowCutR })
            f->visitState (visit);
    }

    Biquad highCutL, highCutR, lowCutL, lowCutR;
    float lastHighCut = 20000.0f;
    float lastLowCut = 20.0f;
    float highCutOpen = highCutBypassFrom;   ///< highCutOpenFrom the last update's rate

private:
    void forgetCorners() noexcept;

    double preparedRate = 44100.0;
};
