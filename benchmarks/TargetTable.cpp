/*
 * Keeps every comparison and measures them together. run first warms each comparison once and
 * discards those times. It then interleaves the timed rounds, so every comparison is timed once
 * per round. print and allMet read the resulting medians.
 */
#include "TargetTable.h"

#include <cstdio>

void TargetTable::add (juce::String name, Contender& measured, Contender& reference, std::optional<double> limit)
{
    comparisons.push_back (std::make_unique<Comparison> (std::move (name), measured, reference, limit));
}

void TargetTable::run (int rounds)
{
    for (auto& comparison : comparisons)
    {
        // The warm-up round fills caches; clear drops its times.
        comparison->runRound (0);
        comparison->clear();
    }

    // Comparisons sit in the inner loop, so a load change during one round touches all of them.
    for (int round = 0; round < rounds; ++round)
        for (auto& comparison : comparisons)
            comparison->runRound (round);
}

void TargetTable::print (std::ostream& out) const
{
    char line[256];
    std::snprintf (line, sizeof (line), "%-61s %9s %9s %7s %8s  %s\n", "", "ns/frame", "against", "ratio", "target", "");
    out << line;

    for (const auto& c : comparisons)
    {
        // Without a limit the target shows "-" and no verdict, and met() counts it as met in
        // allMet.
        const auto target = c->limit.has_value() ? juce::String ("<= ") + juce::String (*c->limit, 2) : juce::String ("-");
        const auto verdict = c->limit.has_value() ? (c->met() ? "met" : "NOT met") : "";

        std::snprintf (line, sizeof (line), "%-61s %9.2f %9.2f %7.3f %8s  %s\n", c->name.toRawUTF8(),
                       c->measuredNanosPerFrame(), c->referenceNanosPerFrame(), c->ratio(),
                       target.toRawUTF8(), verdict);
        out << line;
    }
}

bool TargetTable::allMet() const
{
    for (const auto& c : comparisons)
        if (! c->met())
            return false;

    return true;
}
