#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "ReverbCore.h"

/** The reverb the signal goes through, with the settings after the mode overrides. */
class MainReverb
{
public:
    /** Sizes the reverb's delay lines for the rate. */
    void prepare (double sampleRate, int maxBlockSize);
    void clear() noexcept;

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
    ReverbCore reverb;
};
