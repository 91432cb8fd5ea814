#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "DryCopy.h"
#include "Smoother.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The host's bypass without a click: when it turns on or off, the output fades between the
    processed slice and the unprocessed input over 20 ms instead of jumping. The stages in
    front keep running while bypassed, so the tail is current when the bypass ends. */
class BypassFade
{
public:
    static constexpr double fadeSeconds = 0.02;

    /** `unprocessedInput` holds each slice as it was before the first stage changed it. */
    explicit BypassFade (const DryCopy& unprocessedInput) noexcept : input (unprocessedInput) {}

    /** Sets the fade's length for the rate. */
    void prepare (double sampleRate, int maxBlockSize);

    /** The next slice takes the bypass state without a fade: a host that starts bypassed
        hears no processed sound at all. */
    void clear() noexcept;

    /** Leaves a processed slice untouched, replaces a bypassed one with the input and mixes
        the two while fading. */
    void process (AudioSlice slice, const BlockSettings& settings) noexcept;

    /** Calls `visit (values, count)` with the fade's position. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        const float position = processedShare.getCurrentValue();
        visit (&position, 1);
    }

private:
    void follow (bool bypassed) noexcept;
    void replaceWithInput (AudioSlice slice) const noexcept;
    void fade (AudioSlice slice) noexcept;

    const DryCopy& input;
    LinearSmoother processedShare { 1.0f };
    bool settled = false;
};
