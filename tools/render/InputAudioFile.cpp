#include "InputAudioFile.h"

#include "CommandLineError.h"

namespace
{
    /** A reader straight from the file's pages, for the formats that store plain samples
        (WAV and AIFF): it reads the same samples as the stream reader without a system call
        and a copy per block. Null when the file is of another format or cannot be mapped. */
    std::unique_ptr<juce::AudioFormatReader> mapIntoMemory (juce::AudioFormatManager& formats, const juce::File& file)
    {
        for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        {
            std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped (formats.getKnownFormat (i)->createMemoryMappedReader (file));

            if (mapped != nullptr && mapped->mapEntireFile())
                return mapped;
        }

        return nullptr;
    }
}

std::unique_ptr<juce::AudioFormatReader> InputAudioFile::open (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (file.isDirectory())
        throw CommandLineError ("input '" + path + "' is a folder, not an audio file");

    if (! file.existsAsFile())
        throw CommandLineError ("input file '" + path + "' does not exist");

    if (! file.hasReadAccess())
        throw CommandLineError ("input file '" + path + "' cannot be read (permission denied)");

    juce::AudioFormatManager formats;
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader != nullptr)
        if (auto mapped = mapIntoMemory (formats, file))
            reader = std::move (mapped);

    if (reader == nullptr)
        throw CommandLineError ("input file '" + path + "' is not a readable WAV, AIFF or FLAC file");

    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw CommandLineError ("input file '" + path + "' has " + juce::String (reader->numChannels)
                                + " channels; only mono and stereo are supported");

    if (reader->sampleRate < 8000.0 || reader->sampleRate > 384000.0)
        throw CommandLineError ("input file '" + path + "' has an unsupported sample rate of "
                                + juce::String (reader->sampleRate) + " Hz");

    return reader;
}
