#pragma once

#include "ParameterAssignment.h"

#include <juce_core/juce_core.h>

#include <vector>

class CorvaneAudioProcessor;

/** What one run of vesk-snapshot was asked to do. */
struct SnapshotOptions
{
    enum class Action { snapshot, help };

    Action action = Action::snapshot;
    std::vector<int> sizeIndices { 0, 1, 2 };      ///< entries of the editor's size table
    juce::String presetName;                       ///< empty: the start-up settings
    std::vector<ParameterAssignment> assignments;
    juce::String overlay;                          ///< empty: the plain editor
    juce::File outputFolder;

    /** Parses the arguments after the program name; throws CommandLineError naming the
        offending argument. The folder is resolved against the current directory. */
    static SnapshotOptions parse (const juce::StringArray& args);

    /** Applies the chosen preset, then every --set in order. Throws CommandLineError for an
        unknown preset or a bad --set. */
    void applySettings (CorvaneAudioProcessor& processor) const;

    /** The overlays that --overlay can open over the editor. */
    static juce::StringArray overlayNames();

    /** The file for one size: "medium.png", or "medium-NAME.png" with an overlay. */
    juce::File fileFor (int sizeIndex) const;

    static juce::String usage();
};
