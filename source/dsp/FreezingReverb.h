#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "Crossfade.h"
#include "ReverbCore.h"

/** A reverb with the settings after the mode overrides: the main one the signal goes
    through, and the one behind Reverse. Freeze fades the reverb's input out over 20 ms
    (Crossfade) before it holds the tail, and in again when it lets go, so that no cut in the
    input stays circling in the held tail. */
class FreezingReverb
{
public:
    /** Sizes the reverb's delay lines for the rate. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Silences the reverb; the next slice takes Freeze as it is, without a fade. */
    void clear() noexcept;

    /** Silences the reverb and puts it at the settings at once, with no glide from the ones
        it had, for a reverb that has not run for a while. */
    void restartAt (const BlockSettings& settings) noexcept;

    /** Replaces the slice with the reverb's output: its dry part and its wet part. A mono
        slice runs through the left channel's network only. */
    void process (AudioSlice slice, const BlockSettings& settings) noexcept;

    /** Calls `visit (values, count)` with the reverb's state. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        reverb.visitState (visit);
    }

private:
    void fadeInput (AudioSlice slice, int numSamples) noexcept;
    void run (AudioSlice slice, int start, int end, const ReverbCore::Parameters& parameters) noexcept;

    ReverbCore reverb;
    Crossfade freezeFade;   ///< 1 while frozen: the share of the input kept out of the reverb
};
