#pragma once

#include "ParameterAssignment.h"

#include <juce_core/juce_core.h>

#include <vector>

class CorvaneAudioProcessor;

/** What one run of vesk-render was asked to do. */
struct RenderOptions
{
    enum class Action { render, listParams, listPresets, help };

    Action action = Action::render;
    bool demo = false;
    juce::File input;
    juce::File output;
    juce::String presetName;
    juce::File presetsFile;             ///< empty: the user's own presets file
    std::vector<ParameterAssignment> assignments;
    int blockSize = 512;
    double tailSeconds = 0.0;
    int bitsPerSample = 32;
    bool force = false;

    /** Parses the arguments after the program name; throws CommandLineError naming the
        offending argument. File paths are resolved against the current directory. */
    static RenderOptions parse (const juce::StringArray& args);

    /** Applies the chosen preset, then every --set in order, so a --set refines the preset.
        Throws CommandLineError for an unknown preset or a bad --set. */
    void applySettings (CorvaneAudioProcessor& processor) const;

    static juce::String usage();
};
