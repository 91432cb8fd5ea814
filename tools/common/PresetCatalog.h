#pragma once

#include "presets/PresetManager.h"

/** The presets a command-line tool can pick by name: factory presets and the user's own. */
class PresetCatalog
{
public:
    /** Points the preset store of this process at `file`. Throws CommandLineError when the
        file does not exist or is not a presets file. */
    static void useFile (const juce::File& file);

    /** Index of the first preset called exactly `name`. Throws CommandLineError suggesting
        the closest names when there is none. */
    static int indexOf (const PresetManager& presets, const juce::String& name);

    /** One line per preset: index, name, and category or "user". Throws CommandLineError
        when the presets file is damaged, as its presets would silently be missing. */
    static juce::String describeAll (const PresetManager& presets);
};
