#pragma once

#include "AudioSlice.h"
#include "Biquad.h"
#include "BlockSettings.h"
#include "Crossfade.h"
#include "Smoother.h"

/** The high-cut (low-pass) and low-cut (high-pass) Butterworth filters on the reverb's
    output. Coefficients are recomputed only when a corner moves. A corner that moves glides
    to its new place over 50 ms (in equal ratios, new coefficients every 32 samples, between
    which they move sample by sample in a straight line), and a
    filter that comes in or goes out at its edge fades in or out over 20 ms (Crossfade);
    corners that stay put are filtered exactly as they always were. */
class TailFilters
{
public:
    /** Corners at or beyond these leave the signal untouched; below 44.1 kHz the high cut
        opens earlier (highCutOpenFrom). */
    static constexpr float highCutBypassFrom = 19900.0f;
    static constexpr float lowCutBypassUpTo = 21.0f;

    /** How long a moving corner takes to reach its new place, and how many samples go
        between two of its steps. */
    static constexpr double glideSeconds = 0.05;
    static constexpr int glideStep = 32;

    /** Where the high cut opens fully at this rate. The high cut's limits were set for 44.1 kHz,
        where its whole range lies below Nyquist; below that rate they keep their share of the
        rate, 19900 / 44100 of it, since a corner past Nyquist has nothing left to cut. */
    static float highCutOpenFrom (double sampleRate) noexcept;

    /** The corner the low-pass coefficients are made for: the knob's, but below 44.1 kHz no
        higher than 20 kHz's share of 44.1 kHz. Corners above that cap lie past the open point,
        so the cap changes nothing that is heard; it keeps every section the filter holds
        stable, which one at or past Nyquist is not. */
    static double lowPassCorner (float highCut, double sampleRate) noexcept;

    /** Takes the rate the coefficients are made for (and the glide and fade lengths) and
        forgets the cached corners. */
    void prepare (double sampleRate, int maxBlockSize) noexcept;

    /** Zeroes the filter state and forgets the cached corners, so the next block recomputes
        the coefficients of any corner away from 20 kHz / 20 Hz at the then current rate; the
        next block takes its corners without a glide. */
    void clear() noexcept;

    /** Brings the coefficients to the settings' corners at the prepared rate, then filters;
        while a corner glides or a filter fades, a step at a time. */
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
    void follow (float highCut, float lowCut) noexcept;
    bool isResting() const noexcept;
    void glide (AudioSlice slice) noexcept;
    void stepCorners() noexcept;
    void filterStep (AudioSlice slice, int start, int n) noexcept;

    MultiplicativeSmoother highCutCorner { 20000.0f }, lowCutCorner { 20.0f };
    Crossfade highCutIn, lowCutIn;   ///< each filter's share of the output
    Biquad lowPassFrom, highPassFrom;   ///< the coefficients the running glide step starts from
    int stepLeft = 0;   ///< samples until the glide's next step
    bool settled = false;

    double preparedRate = 44100.0;
};
