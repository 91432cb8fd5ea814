#pragma once

#include "ProcessorSettings.h"

#include <juce_core/juce_core.h>

#include <vector>

/** What one run of vesk-snapshot was asked to do. */
struct SnapshotOptions
{
    enum class Action
    {
        snapshot,
        help,
        juceVersion   ///< print the version of JUCE this program was built with
    };

    Action action = Action::snapshot;
    std::vector<int> sizeIndices { 0, 1, 2 };   ///< entries of the editor's size table
    ProcessorSettings settings;
    juce::String overlay;   ///< empty: the plain editor
    juce::File outputFolder;

    /** Parses the arguments after the program name; throws CommandLineError naming the
        offending argument. The folder is resolved against the current directory. */
    static SnapshotOptions parse (const juce::StringArray& args);

    /** The overlays that --overlay can open over the editor. */
    static juce::StringArray overlayNames();

    /** The file for one size: "medium.png", or "medium-NAME.png" with an overlay. */
    juce::File fileFor (int sizeIndex) const;

    static juce::String usage();
};
