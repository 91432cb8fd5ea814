#pragma once

#include <juce_core/juce_core.h>

/** The text the knob value read-out shows, in the knob's unit. */
class ValueReadout
{
public:
    enum class Format
    {
        percent,       ///< a 0 to 1 amount, as a whole percentage
        hertz,         ///< a rate, with one decimal
        milliseconds,  ///< a time, whole milliseconds
        frequency      ///< a filter corner: hertz below 1000, kilohertz with one decimal above
    };

    static juce::String text (Format format, double value);
};
