#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** One `--set ID=VALUE` from the command line. */
class ParameterAssignment
{
public:
    /** Parses "ID=VALUE". VALUE is a number; a switch also takes "on" or "off".
        Throws CommandLineError when the text is not of that form. */
    static ParameterAssignment parse (const juce::String& text);

    /** Sets the parameter through the host-notifying path, after checking that the ID exists
        and that the value lies inside the parameter's range (the error states the range). */
    void applyTo (juce::AudioProcessorValueTreeState& apvts) const;

    /** One line per parameter: ID, name, range, unit and default. */
    static juce::String describeAll();

    juce::String id;
    juce::String valueText;
};
