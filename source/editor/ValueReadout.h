#pragma once

#include <juce_core/juce_core.h>

#include "dsp/ParameterTable.h"

/** The text the knob value read-out shows, in the knob's unit. */
class ValueReadout
{
public:
    /** Each parameter's format is in the parameter table. */
    using Format = ParameterTable::Readout;

    static juce::String text (Format format, double value);
};
