#pragma once

#include "Contender.h"
#include "dsp/SampleGuard.h"

/** The two checks every block of the plug-in pays for on clean audio: the input screen
    before the pre-delay and the finiteness check of the output. */
class SampleGuardContender : public Contender
{
public:
    SampleGuardContender (const juce::AudioBuffer<float>& signalToUse, int framesPerBlock)
        : signal (signalToUse),
          blockSize (framesPerBlock)
    {
    }

    const juce::AudioBuffer<float>& input() const override { return signal; }

    double process (juce::AudioBuffer<float>& work) override
    {
        const int numFrames = work.getNumSamples();
        const auto start = threadSeconds();

        for (int pos = 0; pos < numFrames; pos += blockSize)
        {
            float* channels[] = { work.getWritePointer (0, pos), work.getWritePointer (1, pos) };
            const int n = juce::jmin (blockSize, numFrames - pos);
            SampleGuard::cleanInput ({ channels, 2, n });
            SampleGuard::silenceIfNotFinite ({ channels, 2, n });
        }

        return threadSeconds() - start;
    }

private:
    const juce::AudioBuffer<float>& signal;
    const int blockSize;
};
