#pragma once

#include "OutputFormat.h"

/** An audio file written beside its destination under a temporary name and moved into place
    only by commit(), so a failed run never leaves a half-written or clobbered file. */
class OutputAudioFile
{
public:
    /** Throws CommandLineError when the destination exists and `overwrite` is false, is a
        folder, or its folder cannot be written. */
    OutputAudioFile (const juce::File& destination, bool overwrite, const OutputFormat& format,
                     double sampleRate, int numChannels);

    /** Removes the temporary file when commit() was never reached. */
    ~OutputAudioFile();

    juce::AudioFormatWriter& writer() { return *audioWriter; }

    /** Closes the writer and returns the temporary file, which now holds the finished audio
        (for anything that must read it before it is moved into place). */
    juce::File finishWriting();

    /** Finishes writing and renames the temporary file onto the destination. */
    void commit();

    /** Refuses to write over the input itself, whatever path spelling names it. */
    static void checkNotSameFile (const juce::File& input, const juce::File& output);

    /** Throws CommandLineError when `destination` is a folder, exists and `overwrite` is
        false, or lies in a folder that does not exist; `role` names it in the message. */
    static void checkDestination (const juce::File& destination, bool overwrite, const juce::String& role);

private:
    juce::File destination;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> audioWriter;
};
