#pragma once

#include "plugin/CorvaneAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <optional>

/** Runs a source through the plug-in block by block, the way a host bounces a track. */
class OfflineRenderer
{
public:
    struct Job
    {
        juce::PositionableAudioSource& source;   ///< read from its start; silence once exhausted
        juce::int64 sourceLength = 0;   ///< samples of source material
        int numChannels = 2;   ///< 1 or 2
        double sampleRate = 44100.0;
        int blockSize = 512;
        std::optional<double> tailSeconds;   ///< rendered after the source; empty: automatic
    };

    /** Receives each rendered block; it may change the samples (e.g. to apply a gain). */
    using Sink = std::function<void (juce::AudioBuffer<float>& block)>;

    /** Gives the processor the job's layout, rate and block size and clears it. */
    static void prepare (CorvaneAudioProcessor& processor, int numChannels, double sampleRate, int blockSize);

    /** Prepares the processor, then hands the processed audio of the job to `sink` and
        returns the number of samples rendered. `progress` (optional) receives the finished
        fraction. The automatic tail ends once the output has stayed below -90 dBFS for
        100 ms, or after the tail length the processor reports, whichever comes first. Throws
        CommandLineError when the tail is automatic and the processor's tail never ends. */
    static juce::int64 render (CorvaneAudioProcessor& processor, const Job& job, const Sink& sink,
                               const std::function<void (double)>& progress = {});

    /** The same, writing to `writer`. */
    static juce::int64 render (CorvaneAudioProcessor& processor, const Job& job, juce::AudioFormatWriter& writer,
                               const std::function<void (double)>& progress = {});

    static constexpr double quietDecibels = -90.0;
    static constexpr double quietSeconds = 0.1;
};
