#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** The file types vesk-render writes; the output file's extension chooses one. */
struct OutputFormat
{
    enum class Type
    {
        wav,
        aiff,
        flac
    };

    Type type = Type::wav;
    int bitsPerSample = 32;   ///< 16 or 24: integer samples; 32: float

    /** Throws CommandLineError naming the file when its extension is not one of .wav,
        .aif, .aiff or .flac, or when that type cannot hold `requestedBits`. 0 takes the
        type's own default: 32-bit float for WAV, 24-bit for AIFF and FLAC. */
    static OutputFormat forFile (const juce::File& file, int requestedBits);

    bool isFloat() const noexcept { return bitsPerSample == 32; }

    /** "WAV", "AIFF" or "FLAC". */
    juce::String name() const;

    /** A writer of this format into `stream`, which it then owns; nullptr when the format
        cannot take this rate or channel count. */
    std::unique_ptr<juce::AudioFormatWriter> createWriter (std::unique_ptr<juce::OutputStream> stream,
                                                           double sampleRate, int numChannels) const;
};
