#include "AudioWriterFactory.h"

std::unique_ptr<juce::AudioFormatWriter> createAudioWriter (juce::AudioFormat& format,
                                                            std::unique_ptr<juce::OutputStream>& stream,
                                                            double sampleRate, int numChannels, int bitsPerSample)
{
#if JUCE_VERSION >= 0x080007
    // JUCE 8.0.7 deprecated createWriterFor with a raw stream pointer and a list of settings;
    // its replacement takes the stream as a unique_ptr and the settings as options.
    const auto options = juce::AudioFormatWriterOptions {}.withSampleRate (sampleRate).withNumChannels (numChannels).withBitsPerSample (bitsPerSample);
    return format.createWriterFor (stream, options);
#else
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                                             bitsPerSample, {}, 0));
    if (writer != nullptr)
        stream.release();   // now owned by the writer

    return writer;
#endif
}
