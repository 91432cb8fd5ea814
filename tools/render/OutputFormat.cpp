/*
 * forFile maps the file's extension to a Type through a table, chooses the bit depth and rejects
 * float samples for any type but WAV. createWriter then sends 32-bit WAV output to FloatWavWriter
 * and every other combination to the framework's format through createAudioWriter.
 */
#include "OutputFormat.h"

#include "AudioWriterFactory.h"

#include "CommandLineError.h"
#include "FloatWavWriter.h"

namespace
{
    struct Extension
    {
        const char* text;
        OutputFormat::Type type;
    };

    // Both .aif and .aiff give AIFF; matching ignores case, so "MIX.WAV" is accepted.
    constexpr Extension extensions[] = {
        { ".wav", OutputFormat::Type::wav },
        { ".aif", OutputFormat::Type::aiff },
        { ".aiff", OutputFormat::Type::aiff },
        { ".flac", OutputFormat::Type::flac },
    };

    OutputFormat::Type typeFor (const juce::File& file)
    {
        // The extension comes with its dot, which is how the table spells it.
        const auto extension = file.getFileExtension();

        for (const auto& e : extensions)
            if (extension.equalsIgnoreCase (e.text))
                return e.type;

        // For example, "mix.mp3" gives "has the extension '.mp3'", and "mix" gives "has no
        // extension".
        throw CommandLineError ("output '" + file.getFileName() + "' has "
                                + (extension.isEmpty() ? juce::String ("no extension") : "the extension '" + extension + "'")
                                + "; vesk-render writes .wav, .aif, .aiff and .flac files");
    }
}

OutputFormat OutputFormat::forFile (const juce::File& file, int requestedBits)
{
    OutputFormat format;
    format.type = typeFor (file);
    // A nonzero request is taken as given; 0 gives 32 for WAV and 24 otherwise, so "mix.flac" with
    // 0 becomes 24-bit, while with 32 it throws below.
    format.bitsPerSample = requestedBits != 0 ? requestedBits : format.type == Type::wav ? 32
                                                                                         : 24;

    if (format.isFloat() && format.type != Type::wav)
        throw CommandLineError ("--bits 32 (float) is written only to .wav files; " + format.name()
                                + " output takes --bits 16 or 24");

    return format;
}

juce::String OutputFormat::name() const
{
    switch (type)
    {
        case Type::wav: return "WAV";
        case Type::aiff: return "AIFF";
        case Type::flac: return "FLAC";
    }

    // Reached only when type holds a value outside the enum.
    return {};
}

std::unique_ptr<juce::AudioFormatWriter> OutputFormat::createWriter (std::unique_ptr<juce::OutputStream> stream,
                                                                     double sampleRate, int numChannels) const
{
    if (type == Type::wav && isFloat())
        return std::make_unique<FloatWavWriter> (stream.release(), sampleRate, (unsigned int) numChannels);

    std::unique_ptr<juce::AudioFormat> format;

    switch (type)
    {
        case Type::wav: format = std::make_unique<juce::WavAudioFormat>(); break;
        case Type::aiff: format = std::make_unique<juce::AiffAudioFormat>(); break;
        case Type::flac: format = std::make_unique<juce::FlacAudioFormat>(); break;
    }

    // Integer WAV, AIFF and FLAC go to createAudioWriter with the stream and the chosen bit depth.
    return createAudioWriter (*format, stream, sampleRate, numChannels, bitsPerSample);
}
