#pragma once

#include "plugin/CorvaneAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

/** Runs a source through the plug-in block by block, the way a host bounces a track. */
class OfflineRenderer
{
public:
    struct Job
    {
        juce::AudioSource& source;      ///< read from its start; silence once exhausted
        juce::int64 sourceLength = 0;   ///< samples of source material
        int numChannels = 2;            ///< 1 or 2
        double sampleRate = 44100.0;
        int blockSize = 512;
        double tailSeconds = 0.0;       ///< silence appended after the source
    };

    /** Gives the processor the job's layout, rate and block size and clears it. */
    static void prepare (CorvaneAudioProcessor& processor, int numChannels, double sampleRate, int blockSize);

    /** Prepares the processor, then writes the processed audio of the job to `writer`.
        `progress` (optional) receives the finished fraction. */
    static void render (CorvaneAudioProcessor& processor, const Job& job, juce::AudioFormatWriter& writer,
                        const std::function<void (double)>& progress = {});
};
