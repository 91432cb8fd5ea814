#pragma once

#include "Contender.h"

#include <optional>
#include <vector>

/** Two contenders timed in turn on the same signal, round after round, so that a busy
    machine slows both alike; the ratio is the median over the rounds. */
class Comparison
{
public:
    /** `limit` is the largest ratio that meets the target; without one the ratio is shown
        for information. */
    Comparison (juce::String name, Contender& measured, Contender& reference, std::optional<double> limit = {});

    /** Times both once; which goes first alternates from round to round, so neither always
        inherits the other's cache. */
    void runRound (int round);

    /** Forgets what was measured, e.g. a first round that filled the caches. */
    void clear();

    const juce::String name;
    const std::optional<double> limit;

    /** Median over the rounds of measured / reference time. */
    double ratio() const;
    bool met() const { return ! limit.has_value() || ratio() <= *limit; }

    double measuredNanosPerFrame() const;
    double referenceNanosPerFrame() const;

private:
    double timePass (Contender& contender);
    double nanosPerFrame (const std::vector<double>& seconds, const Contender& contender) const;

    Contender& measured;
    Contender& reference;
    juce::AudioBuffer<float> work;
    std::vector<double> measuredSeconds, referenceSeconds, ratios;
};
