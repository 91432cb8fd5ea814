#pragma once

#include "ParameterAssignment.h"

#include <juce_core/juce_core.h>

#include <vector>

class CorvaneAudioProcessor;

/** The settings a command line asks for: a preset, then single parameters on top of it. */
struct ProcessorSettings
{
    juce::String presetName;   ///< empty: the start-up settings
    std::vector<ParameterAssignment> assignments;   ///< every --set, in order

    /** Applies the preset, then every assignment in order, so a --set refines the preset.
        Throws CommandLineError for an unknown preset or a bad --set. */
    void applyTo (CorvaneAudioProcessor& processor) const;
};
