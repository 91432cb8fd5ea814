/*
 * Times two contenders on their own input signals, round after round, and reduces the rounds to
 * medians. runRound records each contender's thread CPU seconds plus the per-frame ratio of the
 * two into three parallel vectors. clear empties all three together. ratio and the nanosecond
 * figures read those vectors only when asked, so they can be called at any time; with no rounds,
 * each returns 0.0.
 */
#include "Comparison.h"

#include <algorithm>

namespace
{
    double median (std::vector<double> values)
    {
        if (values.empty())
            return 0.0;

        // The vector is a copy, so nth_element reorders only the copy; for an even count it picks
        // the upper middle, e.g. {1, 2, 3, 4} gives 3, not 2.5.
        const auto middle = values.begin() + (long) values.size() / 2;
        std::nth_element (values.begin(), middle, values.end());
        return *middle;
    }
}

Comparison::Comparison (juce::String nameToUse, Contender& measuredToUse, Contender& referenceToUse,
                        std::optional<double> limitToUse)
    : name (std::move (nameToUse)),
      limit (limitToUse),
      measured (measuredToUse),
      reference (referenceToUse)
{
}

void Comparison::runRound (int round)
{
    double measuredTime = 0.0, referenceTime = 0.0;

    // Even rounds time measured first and odd rounds time reference first, so round 0 starts with
    // measured.
    if (round % 2 == 0)
    {
        measuredTime = timePass (measured);
        referenceTime = timePass (reference);
    }
    else
    {
        referenceTime = timePass (reference);
        measuredTime = timePass (measured);
    }

    // Per frame, since the two may run signals of different lengths.
    const auto measuredPerFrame = measuredTime / measured.input().getNumSamples();
    const auto referencePerFrame = referenceTime / reference.input().getNumSamples();

    measuredSeconds.push_back (measuredTime);
    referenceSeconds.push_back (referenceTime);
    // E.g. measured 0.2 s and reference 0.4 s over 480000 frames each give 0.5.
    ratios.push_back (measuredPerFrame / referencePerFrame);
}

void Comparison::clear()
{
    measuredSeconds.clear();
    referenceSeconds.clear();
    ratios.clear();
}

double Comparison::timePass (Contender& contender)
{
    contender.getReady();
    // A fresh copy every pass, since process works in place and would otherwise run on the
    // previous pass's output.
    work.makeCopyOf (contender.input(), true);
    return contender.process (work);
}

double Comparison::ratio() const
{
    return median (ratios);
}

double Comparison::measuredNanosPerFrame() const
{
    return nanosPerFrame (measuredSeconds, measured);
}

double Comparison::referenceNanosPerFrame() const
{
    return nanosPerFrame (referenceSeconds, reference);
}

double Comparison::nanosPerFrame (const std::vector<double>& seconds, const Contender& contender) const
{
    return median (seconds) * 1.0e9 / contender.input().getNumSamples();
}
