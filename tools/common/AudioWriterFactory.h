#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** A writer of the given format on the given stream. On success the writer owns the stream
    (which is then left null); on failure (settings the format cannot write) the result is null
    and the stream stays the caller's. The same under JUCE 7 and 8. */
std::unique_ptr<juce::AudioFormatWriter> createAudioWriter (juce::AudioFormat& format,
                                                            std::unique_ptr<juce::OutputStream>& stream,
                                                            double sampleRate, int numChannels, int bitsPerSample);
