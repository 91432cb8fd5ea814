#include "PreDelay.h"

void PreDelay::prepare (int length)
{
    preDelayL.resize (length);
    preDelayR.resize (length);
}

void PreDelay::clear() noexcept
{
    // Also called before prepare, when the lines are still empty (a null pointer the
    // framework's vector clear must not get).
    preDelayL.fill (0.0f);
    preDelayR.fill (0.0f);
    preDelayWritePos = 0;
}

int PreDelay::delayInSamples (float milliseconds, double sampleRate) noexcept
{
    return (int) (milliseconds * (float) sampleRate / 1000.0f);
}

void PreDelay::process (float* const* channels, int numChannels, int numSamples, int delaySamples) noexcept
{
    const int len = length();

    if (delaySamples < 1 || delaySamples >= len || numSamples < 1)
        return;

    float* lines[2] = { preDelayL.getRawDataPointer(), preDelayR.getRawDataPointer() };
    int w = preDelayWritePos;

    for (int ch = 0; ch < juce::jmin (numChannels, 2); ++ch)
    {
        float* line = lines[ch];
        float* samples = channels[ch];
        w = preDelayWritePos;
        int r = (w + len - delaySamples) % len;

        for (int i = 0; i < numSamples; ++i)
        {
            line[w] = samples[i];
            samples[i] = line[r];

            if (++w == len) w = 0;
            if (++r == len) r = 0;
        }
    }

    preDelayWritePos = w;
}
