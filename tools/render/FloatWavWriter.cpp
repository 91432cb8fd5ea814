/*
 * Writes a header with zero sizes when constructed, appends interleaved little-endian floats in
 * write(), and, when destroyed, seeks back to the start and writes the header again with the final
 * frame count. The failed flag, set when the first header cannot be written, makes write() refuse
 * every block and stops the destructor from rewriting the header.
 */
#include "FloatWavWriter.h"

#include <limits>

namespace
{
    constexpr short ieeeFloatFormat = 3;
}

FloatWavWriter::FloatWavWriter (juce::OutputStream* stream, double rate, unsigned int channels)
    : AudioFormatWriter (stream, "WAV file", rate, channels, 32)
{
    // Tells the base class to pass float samples through the int pointers of write().
    usesFloatingPointData = true;
    failed = ! writeHeader();
}

FloatWavWriter::~FloatWavWriter()
{
    if (output != nullptr && ! failed && output->setPosition (0))
        writeHeader();
}

bool FloatWavWriter::writeHeader()
{
    const auto bytesPerFrame = numChannels * 4;
    const auto dataBytes = (juce::uint64) framesWritten * bytesPerFrame;

    // RIFF sizes are 32-bit fields, so a file whose total would not fit is refused.
    if (dataBytes + headerSize > std::numeric_limits<juce::uint32>::max())
        return false;

    auto& out = *output;
    // The RIFF size leaves out its own 8 bytes; for example 1000 stereo frames give 8000 data
    // bytes, a RIFF size of 58 - 8 + 8000 = 8050, and at 44100 Hz a byte rate of 352800.
    return out.write ("RIFF", 4)
        && out.writeInt ((int) (headerSize - 8 + dataBytes))
        && out.write ("WAVE", 4)
        && out.write ("fmt ", 4) && out.writeInt (18)
        && out.writeShort (ieeeFloatFormat)
        && out.writeShort ((short) numChannels)
        && out.writeInt ((int) sampleRate)
        && out.writeInt ((int) (bytesPerFrame * (juce::uint32) sampleRate))
        && out.writeShort ((short) bytesPerFrame)
        && out.writeShort (32)
        && out.writeShort (0)   // cbSize: no further format information
        && out.write ("fact", 4) && out.writeInt (4)
        && out.writeInt ((int) framesWritten)
        && out.write ("data", 4)
        && out.writeInt ((int) dataBytes);
}

bool FloatWavWriter::write (const int** samplesToWrite, int numSamples)
{
    const auto frameCount = (juce::uint64) (framesWritten + numSamples);

    // The size check runs before anything is written, so the file never grows past what the 32-bit
    // header can describe.
    if (failed || frameCount * numChannels * 4 + headerSize > std::numeric_limits<juce::uint32>::max())
        return false;

    const int count = numSamples * (int) numChannels;

    // The scratch buffer only ever grows and is reused by later calls.
    if (count > interleavedCapacity)
    {
        interleaved.realloc ((size_t) count);
        interleavedCapacity = count;
    }

    // The framework hands float data through the int pointers when usesFloatingPointData is set.
    const auto* const* channels = reinterpret_cast<const float* const*> (samplesToWrite);

    // Frame i of channel ch lands at i * numChannels + ch; a null channel pointer writes silence.
    for (unsigned int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            interleaved[(size_t) i * numChannels + ch] = channels[ch] != nullptr ? channels[ch][i] : 0.0f;

#if JUCE_BIG_ENDIAN
    for (int i = 0; i < count; ++i)
        interleaved[i] = juce::ByteOrder::swap (interleaved[i]);
#endif

    if (! output->write (interleaved.get(), (size_t) count * sizeof (float)))
        return false;

    // The count advances only after a successful write, so the header never claims frames that are
    // not in the file.
    framesWritten += numSamples;
    return true;
}
