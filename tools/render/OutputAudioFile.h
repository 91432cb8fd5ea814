#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** A WAV file written beside its destination under a temporary name and moved into place
    only by commit(), so a failed run never leaves a half-written or clobbered file. */
class OutputAudioFile
{
public:
    /** Throws CommandLineError when the destination exists and `overwrite` is false, is a
        folder, or its folder cannot be written. */
    OutputAudioFile (const juce::File& destination, bool overwrite, double sampleRate,
                     int numChannels, int bitsPerSample);

    /** Removes the temporary file when commit() was never reached. */
    ~OutputAudioFile();

    juce::AudioFormatWriter& writer()   { return *audioWriter; }

    /** Flushes the data and renames the temporary file onto the destination. */
    void commit();

    /** Refuses to write over the input itself, whatever path spelling names it. */
    static void checkNotSameFile (const juce::File& input, const juce::File& output);

private:
    juce::File destination;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> audioWriter;
};
