#pragma once

#include "SnapshotOptions.h"

class CorvaneAudioProcessor;

/** Opens the editor on a processor and writes what it shows at each requested size. */
class EditorSnapshot
{
public:
    /** Returns the files written. Throws CommandLineError when a file cannot be written. */
    static juce::Array<juce::File> write (CorvaneAudioProcessor& processor, const SnapshotOptions& options);
};
