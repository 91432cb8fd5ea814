#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Writes 32-bit float WAV files with the extensible format header (WAVE_FORMAT_EXTENSIBLE,
    with a channel mask and a `fact` chunk). The framework's writer gives mono and stereo
    float files the plain 16-byte format chunk, which readers such as sox warn about. */
class FloatWavWriter : public juce::AudioFormatWriter
{
public:
    /** Takes ownership of `stream`, which must be able to seek back to its start so that
        the sizes in the header can be filled in when the writer is destroyed. */
    FloatWavWriter (juce::OutputStream* stream, double sampleRate, unsigned int numChannels);
    ~FloatWavWriter() override;

    bool write (const int** samplesToWrite, int numSamples) override;

    /** The header's size in bytes; the samples follow it. */
    static constexpr int headerSize = 12 + 8 + 40 + 8 + 4 + 8;

private:
    bool writeHeader();

    juce::int64 framesWritten = 0;
    juce::HeapBlock<float> interleaved;
    int interleavedCapacity = 0;
    bool failed = false;
};
