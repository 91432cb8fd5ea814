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
    fade.prepare (sampleRate);
}

void PreDelay::clear() noexcept
{
    // Also called before prepare, when the lines are still empty (a null pointer the
    // framework's vector clear must not get).
    preDelayL.fill (0.0f);
    preDelayR.fill (0.0f);
    preDelayWritePos = 0;
    fade.jumpTo (false);
    fade.forgetSetting();
}

int PreDelay::delayInSamples (float milliseconds, double sampleRate) noexcept
{
    return (int) (milliseconds * (float) sampleRate / 1000.0f);
}

void PreDelay::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    const int len = length();

    if (len < 1 || slice.numSamples < 1)
        return;

    const int wanted = delayInSamples (settings.preDelayMs, preparedRate);
    follow (wanted >= 1 && wanted < len ? wanted : 0);

    const int fading = juce::jmin (slice.numSamples, fade.stepsLeft());
    crossfade (slice, fading);
    delayBy (slice, fading, delay);
    preDelayWritePos = (preDelayWritePos + slice.numSamples) % len;
}

void PreDelay::follow (int delaySamples) noexcept
{
    if (fade.takeFirstSetting())
    {
        delay = nextDelay = delaySamples;
        return;
    }

    if (! fade.isMoving() && delaySamples != delay)
    {
        nextDelay = delaySamples;
        fade.headFor (true);
    }
}

void PreDelay::crossfade (AudioSlice slice, int numSamples) noexcept
{
    if (numSamples < 1)
        return;

    const int len = length();
    float* lines[2] = { preDelayL.getRawDataPointer(), preDelayR.getRawDataPointer() };
    const Crossfade start = fade;

    for (int ch = 0; ch < slice.numChannels; ++ch)
    {
        float* line = lines[ch];
        float* samples = slice.channel (ch);
        fade = start;
        int w = preDelayWritePos;
        int from = (w + len - delay) % len;
        int to = (w + len - nextDelay) % len;

        for (int i = 0; i < numSamples; ++i)
        {
            line[w] = samples[i];
            const float share = fade.next();
            samples[i] = line[from] * (1.0f - share) + line[to] * share;

            if (++w == len) w = 0;
            if (++from == len) from = 0;
            if (++to == len) to = 0;
        }
    }

    // A finished fade hands over its read position for the rest of the slice.
    if (! fade.isMoving())
    {
        delay = nextDelay;
        fade.jumpTo (false);
    }
}

void PreDelay::delayBy (AudioSlice slice, int start, int delaySamples) noexcept
{
    const int len = length();
    float* lines[2] = { preDelayL.getRawDataPointer(), preDelayR.getRawDataPointer() };

    // Recording the whole run before reading it back gives what sample-by-sample order gives as
    // long as no read reaches past the run's last write: a delay no longer than the line holds
    // beyond the run. Longer runs (a host's oversized blocks) take the samples one at a time.
    const bool wholeRunFirst = delaySamples == 0 || slice.numSamples - start <= len - delaySamples;

    for (int ch = 0; ch < slice.numChannels; ++ch)
    {
        float* line = lines[ch];
        float* samples = slice.channel (ch);

        if (wholeRunFirst)
        {
            record (line, samples, start, slice.numSamples);

            if (delaySamples > 0)
                replay (line, samples, start, slice.numSamples, delaySamples);

            continue;
        }

        int w = (preDelayWritePos + start) % len;
        int r = (w + len - delaySamples) % len;

        for (int i = start; i < slice.numSamples; ++i)
        {
            line[w] = samples[i];
            samples[i] = line[r];

            if (++w == len) w = 0;
            if (++r == len) r = 0;
        }
    }
}

void PreDelay::replay (const float* line, float* samples, int start, int end, int delaySamples) const noexcept
{
    // In at most two runs when the read straddles the start of the line.
    const int len = length();
    int r = (preDelayWritePos + start + len - delaySamples) % len;

    while (start < end)
    {
        const int run = juce::jmin (end - start, len - r);
        juce::FloatVectorOperations::copy (samples + start, line + r, run);
        start += run;
        r = (r + run) % len;
    }
}

void PreDelay::record (float* line, const float* samples, int start, int end) const noexcept
{
    // In at most two runs when the write straddles the end of the line.
    const int len = length();
    int w = (preDelayWritePos + start) % len;

    while (start < end)
    {
        const int run = juce::jmin (end - start, len - w);
        juce::FloatVectorOperations::copy (line + w, samples + start, run);
        start += run;
        w = (w + run) % len;
    }
}
