#include "ReverseTail.h"

#include <algorithm>

void ReverseTail::prepare (double sampleRate, int maxBlockSize)
{
    reverseCaptureLength = (int) (sampleRate * ringSeconds);
    reverseCapture.setSize (2, reverseCaptureLength);
    reverseBlock.setSize (2, maxBlockSize + 4);
    reverseVerb.setSampleRate (sampleRate);
    fade.prepare (sampleRate);
}

void ReverseTail::clear() noexcept
{
    reverseVerb.reset();
    reverseCapture.clear();
    reverseBlock.clear();
    reverseWritePos = 0;
    settled = false;
}

void ReverseTail::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    capture();
    follow (settings.reverse);

    if (settings.reverse || fade.isMoving())
        addReversed (slice, settings.reverbParameters());
}

void ReverseTail::follow (bool reverse) noexcept
{
    if (settled)
    {
        fade.headFor (reverse);
        return;
    }

    fade.jumpTo (reverse);
    settled = true;
}

void ReverseTail::capture() noexcept
{
    const int numSamples = input.getNumSamples();

    if (reverseCaptureLength < 1 || numSamples < 1)
        return;

    const float* sources[2] = { input.channel (0), input.rightOrLeft() };

    for (int ch = 0; ch < 2; ++ch)
    {
        const float* src = sources[ch];
        float* ring = reverseCapture.getWritePointer (ch);
        int done = 0;
        int p = reverseWritePos;

        while (done < numSamples)
        {
            const int run = juce::jmin (numSamples - done, reverseCaptureLength - p);
            juce::FloatVectorOperations::copy (ring + p, src + done, run);
            done += run;
            p = (p + run) % reverseCaptureLength;
        }
    }

    reverseWritePos = (int) (((juce::int64) reverseWritePos + numSamples) % reverseCaptureLength);
}

void ReverseTail::readBackwards (const float* ring, float* out, int numSamples) const noexcept
{
    // The block just captured ends at the write position: copy it out back to front, in at
    // most two runs when it straddles the start of the ring.
    int end = reverseWritePos;
    int written = 0;

    while (written < numSamples)
    {
        if (end == 0)
            end = reverseCaptureLength;

        const int run = juce::jmin (numSamples - written, end);
        std::reverse_copy (ring + end - run, ring + end, out + written);
        written += run;
        end -= run;
    }
}

void ReverseTail::addReversed (AudioSlice slice, const ReverbCore::Parameters& params) noexcept
{
    const int numSamples = slice.numSamples;

    if (reverseCaptureLength < 1 || numSamples > reverseBlock.getNumSamples()
        || numSamples > reverseCaptureLength || numSamples < 1)
        return;

    for (int ch = 0; ch < 2; ++ch)
        readBackwards (reverseCapture.getReadPointer (ch), reverseBlock.getWritePointer (ch), numSamples);

    const bool fading = fade.isMoving();

    if (fading && fade.isHeadingOn())
        fadeReversedInput (numSamples);

    reverseVerb.setParameters (params);
    reverseVerb.processStereo (reverseBlock.getWritePointer (0), reverseBlock.getWritePointer (1), numSamples);

    const float gain = params.wetLevel * 0.5f;

    if (fading)
    {
        addFading (slice, gain);
        return;
    }

    for (int ch = 0; ch < slice.numChannels; ++ch)
        juce::FloatVectorOperations::addWithMultiply (slice.channel (ch), reverseBlock.getReadPointer (ch), gain, numSamples);
}

void ReverseTail::fadeReversedInput (int numSamples) noexcept
{
    // The second reverb has stood still since the path was last on: its input starts from
    // nothing rather than with a step.
    auto inputFade = fade;

    for (int i = 0; i < numSamples; ++i)
    {
        const float share = inputFade.next();

        for (int ch = 0; ch < 2; ++ch)
            reverseBlock.getWritePointer (ch)[i] *= share;
    }
}

void ReverseTail::addFading (AudioSlice slice, float gain) noexcept
{
    for (int i = 0; i < slice.numSamples; ++i)
    {
        const float share = gain * fade.next();

        for (int ch = 0; ch < slice.numChannels; ++ch)
            slice.channel (ch)[i] += share * reverseBlock.getReadPointer (ch)[i];
    }
}
