#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** An audio file opened for rendering: WAV, AIFF or FLAC with one or two channels. */
class InputAudioFile
{
public:
    /** Throws CommandLineError naming the file when it is missing, unreadable, in a format
        that is not supported or has more than two channels. */
    static std::unique_ptr<juce::AudioFormatReader> open (const juce::File& file);
};
