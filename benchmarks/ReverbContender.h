#pragma once

#include "Contender.h"

/** A bare reverb (the framework's `juce::Reverb` or the project's `ReverbCore`) as a host
    would run it: one `processStereo` or `processMono` call per block. */
template <typename Reverb>
class ReverbContender : public Contender
{
public:
    ReverbContender (const juce::AudioBuffer<float>& signalToUse, const juce::Reverb::Parameters& room,
                     double sampleRate, int framesPerBlock, int channelsToUse)
        : signal (signalToUse),
          blockSize (framesPerBlock),
          numChannels (channelsToUse)
    {
        reverb.setSampleRate (sampleRate);
        reverb.setParameters (room);
    }

    const juce::AudioBuffer<float>& input() const override { return signal; }

    // Out of line, so that callgrind counts each kind of reverb under a name of its own.
    [[gnu::noinline]] double process (juce::AudioBuffer<float>& work) override
    {
        // The plug-in runs with flush-to-zero on; the bare reverb gets the same.
        juce::ScopedNoDenormals noDenormals;
        const int numFrames = work.getNumSamples();
        const auto start = threadSeconds();

        for (int pos = 0; pos < numFrames; pos += blockSize)
        {
            const int n = juce::jmin (blockSize, numFrames - pos);

            if (numChannels > 1)
                reverb.processStereo (work.getWritePointer (0, pos), work.getWritePointer (1, pos), n);
            else
                reverb.processMono (work.getWritePointer (0, pos), n);
        }

        return threadSeconds() - start;
    }

private:
    const juce::AudioBuffer<float>& signal;
    Reverb reverb;
    const int blockSize, numChannels;
};
