#pragma once

#include "Smoother.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The framework's reverb (`juce::Reverb`: eight parallel combs and four series all-passes
    per channel) reproduced bit for bit, sample for sample, at a fraction of its cost.

    Every output sample is made by the same floating-point operations in the same order as
    the framework's class, so the two agree exactly under any settings, sample rate, block
    size and call sequence; the tests run both side by side and compare every sample. What
    differs is the layout: the delay lines are walked in runs up to their next wrap instead of
    wrapping an index with `%` on every sample, the combs of a channel run four at a time in
    SIMD lanes, and the work after the combs (all-passes, output mix) runs across time. */
class ReverbCore
{
public:
    /** The framework's own parameter set, so settings pass between the two unchanged. */
    using Parameters = juce::Reverb::Parameters;

    /** How long the gains and the damping take to glide to new settings. A stage that mixes
        with the reverb's gains glides its own over the same time. */
    static constexpr double glideSeconds = 0.01;

    ReverbCore();

    const Parameters& getParameters() const noexcept { return parameters; }

    /** Takes effect at the next sample; gains and damping glide there over glideSeconds. */
    void setParameters (const Parameters& newParams) noexcept;

    /** Sizes the delay lines for the rate and clears them. Allocates: call it when preparing,
        not while processing. */
    void setSampleRate (double sampleRate);

    /** Silences every delay line; the gain ramps carry on where they are. */
    void reset() noexcept;

    /** Ends every glide at the value it is heading for. */
    void endGlides() noexcept;

    void processStereo (float* left, float* right, int numSamples) noexcept;

    /** Runs the left channel's network only; the right one keeps its state untouched. */
    void processMono (float* samples, int numSamples) noexcept;

    /** Calls `visit (values, count)` with the delay lines and the combs' filter memories:
        everything that carries from one block to the next. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        visit (lineMemory.data(), (int) lineMemory.size());
        visit (&combLast[0][0], numChannels * numCombs);
    }

private:
    enum
    {
        numCombs = 8,
        numAllPasses = 4,
        numChannels = 2,
        combsPerLane = 4,
        maxChunk = 128
    };

    struct DelayLine
    {
        float* data = nullptr;
        int size = 0, index = 0;

        /** Called for every line on every chunk, so it lives here where it inlines. */
        void advance (int count) noexcept
        {
            index += count;

            if (index >= size)
                index -= size;
        }
    };

    /** One smoothed value, sample by sample, for the current chunk. A value at rest fills
        the whole array once and is then left alone until it moves again. */
    struct Ramp
    {
        alignas (16) float values[maxChunk] = {};
        float restingValue = 0.0f;
        bool atRest = false;

        /** Takes the next `numSamples` values; returns how many leading entries changed. */
        int follow (LinearSmoother& value, int numSamples) noexcept;
    };

    void process (float* const* channels, int channelsUsed, int numSamples) noexcept;
    void readChunk (float* const* channels, int channelsUsed, int numSamples) noexcept;
    void followRamps (int channelsUsed, int numSamples) noexcept;
    void runCombs (int channelsUsed, int numSamples) noexcept;
    template <int channelsUsed>
    void runCombsInLanes (int start, int length) noexcept;
    void runCombsAcrossWrap (int channelsUsed, int start) noexcept;
    void runCombsOneFrame (int channelsUsed, int s) noexcept;
    int framesToNextCombWrap (int channelsUsed) const noexcept;
    void advanceCombs (int channel, int count) noexcept;
    void findNextCombWrap (int channel) noexcept;
    void runAllPasses (int channel, int numSamples) noexcept;
    void mixChunk (float* const* channels, int channelsUsed, int numSamples) const noexcept;
    void updateDamping() noexcept;
    bool hasSettings (const Parameters& newParams) const noexcept;
    void applyParameters (const Parameters& newParams) noexcept;

    Parameters parameters;
    float gain = 0.0f;
    LinearSmoother damping, feedback, dryGain, wetGain1, wetGain2;

    std::vector<float> lineMemory;
    DelayLine comb[numChannels][numCombs], allPass[numChannels][numAllPasses];
    alignas (16) float combLast[numChannels][numCombs] = {};
    int shortestComb = 0;
    int combFramesToWrap[numChannels] = {};   // the fewest frames until a comb of the channel wraps

    // Per-chunk scratch: the comb input, the smoothed values, 1 - damping, and the wet signal
    // of each channel.
    alignas (16) float input[maxChunk] = {};
    Ramp dampRamp, feedbackRamp, dryRamp, wet1Ramp, wet2Ramp;
    bool rampsAtRest = false;   // every ramp holds its resting value, so chunks can skip them
    alignas (16) float undampRamp[maxChunk] = {};
    alignas (16) float wet[numChannels][maxChunk] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbCore)
};
