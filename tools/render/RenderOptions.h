#pragma once

#include "OutputFormat.h"
#include "ProcessorSettings.h"

#include <juce_core/juce_core.h>

#include <optional>

/** What one run of vesk-render was asked to do. */
struct RenderOptions
{
    enum class Action
    {
        render,
        listParams,
        listPresets,
        help,
        version
    };

    Action action = Action::render;
    bool demo = false;
    juce::File input;
    juce::File output;
    ProcessorSettings settings;
    juce::File presetsFile;   ///< empty: the user's own presets file
    int blockSize = 512;
    std::optional<double> tailSeconds;   ///< empty: until the output has died away
    OutputFormat format;   ///< from OUTPUT's extension and --bits
    double gainDecibels = 0.0;
    std::optional<double> normalizeDecibels;   ///< the peak to scale the output to
    juce::File plot;   ///< empty: no spectrogram
    bool force = false;

    /** Parses the arguments after the program name; throws CommandLineError naming the
        offending argument. File paths are resolved against the current directory. */
    static RenderOptions parse (const juce::StringArray& args);

    static juce::String usage();
};
