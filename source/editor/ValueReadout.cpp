/*
 * Formats a knob value for the read-out according to its parameter's format.
 */
#include "ValueReadout.h"

#include <cmath>

namespace
{
    // Halves round up, whatever the binary representation of the value makes of them.
    juce::String withOneDecimal (double value)
    {
        // Example: 2.25 gives floor(23.0) / 10 = 2.3, shown as "2.3".
        return juce::String (std::floor (value * 10.0 + 0.5) / 10.0, 1);
    }

    juce::String truncated (double value)
    {
        return juce::String ((int) value);
    }
}

juce::String ValueReadout::text (Format format, double value)
{
    switch (format)
    {
        // 0.5 gives "50%"; the cast drops any fraction.
        case Format::percent: return juce::String ((int) ((float) value * 100.0f)) + "%";
        case Format::hertz: return withOneDecimal (value) + " Hz";
        case Format::milliseconds: return truncated (value) + " ms";
        // 1500 gives "1.5 kHz"; 999.9 stays in hertz and shows "999 Hz".
        case Format::frequency: return value >= 1000.0 ? withOneDecimal (value / 1000.0) + " kHz"
                                                       : truncated (value) + " Hz";
        case Format::onOff: return value > 0.5 ? "on" : "off";
    }

    // Reached only for a value outside the enum.
    return {};
}
