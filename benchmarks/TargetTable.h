#pragma once

#include "Comparison.h"

#include <memory>
#include <ostream>
#include <vector>

/** Every cost target as a comparison, all measured in one run: each round times every
    comparison once, so a change in the machine's load spreads over all of them. */
class TargetTable
{
public:
    /** Keeps the contender alive for the table's life. */
    template <typename ContenderType>
    ContenderType& own (std::unique_ptr<ContenderType> contender)
    {
        auto& kept = *contender;
        contenders.push_back (std::move (contender));
        return kept;
    }

    void add (juce::String name, Contender& measured, Contender& reference, std::optional<double> limit = {});

    /** One round to fill the caches, whose times are dropped, then `rounds` timed ones. */
    void run (int rounds);

    /** One line per comparison: the two costs, the ratio, the limit and "met" or "NOT met". */
    void print (std::ostream& out) const;

    bool allMet() const;

private:
    std::vector<std::unique_ptr<Contender>> contenders;
    std::vector<std::unique_ptr<Comparison>> comparisons;
};
