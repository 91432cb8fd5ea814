#pragma once

#include "ParameterAssignment.h"

#include <juce_core/juce_core.h>

#include <vector>

/** What one run of vesk-render was asked to do. */
struct RenderOptions
{
    enum class Action { render, listParams, help };

    Action action = Action::render;
    bool demo = false;
    juce::File input;
    juce::File output;
    std::vector<ParameterAssignment> assignments;
    int blockSize = 512;
    double tailSeconds = 0.0;
    int bitsPerSample = 32;
    bool force = false;

    /** Parses the arguments after the program name; throws CommandLineError naming the
        offending argument. File paths are resolved against the current directory. */
    static RenderOptions parse (const juce::StringArray& args);

    static juce::String usage();
};
