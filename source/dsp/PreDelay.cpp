#include "PreDelay.h"

int PreDelay::lineLength (double sampleRate) noexcept
{
    constexpr int spareSamples = 4;
    return (int) (sampleRate * ((double) maxMilliseconds / 1000.0)) + spareSamples;
}

void PreDelay::prepare (double sampleRate, int)
{
    preparedRate = sampleRate;
    const int length = lineLength (sampleRate);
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

void PreDelay::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    delayBy (slice, delayInSamples (settings.preDelayMs, preparedRate));
}

void PreDelay::delayBy (AudioSlice slice, int delaySamples) noexcept
{
    const int len = length();
    const int numSamples = slice.numSamples;

    if (delaySamples < 1 || delaySamples >= len || numSamples < 1)
        return;

    float* lines[2] = { preDelayL.getRawDataPointer(), preDelayR.getRawDataPointer() };
    int w = preDelayWritePos;

    for (int ch = 0; ch < slice.numChannels; ++ch)
    {
        float* line = lines[ch];
        float* samples = slice.channel (ch);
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
