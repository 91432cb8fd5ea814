#pragma once

#include <juce_core/juce_core.h>

/** A picture of a rendered file, drawn by sox's `spectrogram` effect: time across,
    frequency up, level as colour, one panel per channel. */
class SonogramPlot
{
public:
    /** The sox program on the PATH. Throws CommandLineError when there is none, so a run
        that asks for a plot fails before it renders anything. */
    static juce::File findTool();

    /** Draws `audioFile` into `png`. Throws CommandLineError, with sox's own first line of
        complaint, when sox fails or writes nothing. */
    static void draw (const juce::File& tool, const juce::File& audioFile, const juce::File& png,
                      const juce::String& title);
};
