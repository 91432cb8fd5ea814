#include "ReverseTail.h"

#include <algorithm>

void ReverseTail::prepare (double sampleRate, int maxBlockSize)
{
    reverseCaptureLength = (int) sampleRate;
    reverseCapture.setSize (2, reverseCaptureLength);
    reverseBlock.setSize (2, maxBlockSize + 4);
    reverseVerb.setSampleRate (sampleRate);
}

void ReverseTail::clear() noexcept
{
    reverseVerb.reset();
    reverseCapture.clear();
    reverseBlock.clear();
    reverseWritePos = 0;
}

void ReverseTail::capture (const float* const* channels, int numChannels, int numSamples) noexcept
{
    if (reverseCaptureLength < 1 || numSamples < 1)
        return;

    const float* sources[2] = { channels[0], numChannels > 1 ? channels[1] : channels[0] };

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

void ReverseTail::addReversed (float* const* channels, int numChannels, int numSamples,
                               const ReverbCore::Parameters& params) noexcept
{
    if (reverseCaptureLength < 1 || numSamples > reverseBlock.getNumSamples()
        || numSamples > reverseCaptureLength || numSamples < 1)
        return;

    for (int ch = 0; ch < 2; ++ch)
        readBackwards (reverseCapture.getReadPointer (ch), reverseBlock.getWritePointer (ch), numSamples);

    reverseVerb.setParameters (params);
    reverseVerb.processStereo (reverseBlock.getWritePointer (0), reverseBlock.getWritePointer (1), numSamples);

    const float gain = params.wetLevel * 0.5f;

    for (int ch = 0; ch < juce::jmin (numChannels, 2); ++ch)
        juce::FloatVectorOperations::addWithMultiply (channels[ch], reverseBlock.getReadPointer (ch), gain, numSamples);
}
