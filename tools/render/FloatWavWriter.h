#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Writes 32-bit float WAV files with the header that float data calls for: the format
    chunk in its extended form (WAVE_FORMAT_IEEE_FLOAT with the cbSize field) and a `fact`
    chunk with the length. The framework's writer gives mono and stereo float files the
    16-byte format chunk of integer PCM, which sox warns about ("header missing extended part
    of fmt chunk"); sox warns the same about WAVE_FORMAT_EXTENSIBLE float files, and writes
    this form itself. */
class FloatWavWriter : public juce::AudioFormatWriter
{
public:
    /** Takes ownership of `stream`, which must be able to seek back to its start so that
        the sizes in the header can be filled in when the writer is destroyed. */
    FloatWavWriter (juce::OutputStream* stream, double sampleRate, unsigned int numChannels);
    ~FloatWavWriter() override;

    bool write (const int** samplesToWrite, int numSamples) override;

    /** The header's size in bytes; the samples follow it. */
    static constexpr int headerSize = 12 + 8 + 18 + 8 + 4 + 8;

private:
    bool writeHeader();

    juce::int64 framesWritten = 0;
    juce::HeapBlock<float> interleaved;
    int interleavedCapacity = 0;
    bool failed = false;
};
