#include "ReverseTail.h"

#include <algorithm>
#include <cmath>

void ReverseTail::prepare (double sampleRate, int maxBlockSize)
{
    reverseCaptureLength = (int) (sampleRate * ringSeconds);
    reverseCapture.setSize (2, reverseCaptureLength);
    reverseBlock.setSize (2, maxBlockSize + 4);
    reverseVerb.prepare (sampleRate, maxBlockSize);
    fade.prepare (sampleRate);
    gain.reset (sampleRate, ReverbCore::glideSeconds);

    // Raised-cosine shares 0 <= k < length; a shorter join takes every so many of them.
    const int joinLength = std::max (1, (int) std::lround (sampleRate * joinSeconds));
    joinBlock.setSize (2, joinLength);
    joinShares.resize ((size_t) joinLength);
    sharesOfJoin.resize ((size_t) joinLength);
    sharesOfJoinLength = 0;

    for (int k = 0; k < joinLength; ++k)
        joinShares[(size_t) k] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * k / joinLength));
}

const float* ReverseTail::sharesAcrossJoinOf (int length) noexcept
{
    // A host's blocks keep their length, so the pick is made again only when it changes.
    if (length != sharesOfJoinLength)
    {
        const int fullLength = joinBlock.getNumSamples();

        for (int i = 0; i < length; ++i)
            sharesOfJoin[(size_t) i] = joinShares[(size_t) ((i + 1) * fullLength / (length + 1))];

        sharesOfJoinLength = length;
    }

    return sharesOfJoin.data();
}

void ReverseTail::clear() noexcept
{
    reverseVerb.clear();
    reverseCapture.clear();
    reverseBlock.clear();
    joinBlock.clear();
    reverseWritePos = 0;
    previousStart = -1;
    fade.forgetSetting();
}

void ReverseTail::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    capture();
    follow (settings);

    if (settings.reverse || fade.isMoving())
        addReversed (slice, settings);
    else
        previousStart = -1;
}

void ReverseTail::follow (const BlockSettings& settings) noexcept
{
    const float mixGain = settings.reverbParameters().wetLevel * 0.5f;

    if (fade.takeFirstSetting())
    {
        fade.jumpTo (settings.reverse);
        gain.setCurrentAndTargetValue (mixGain);

        if (settings.reverse)
            reverseVerb.restartAt (settings);

        return;
    }

    if (fade.isHeadingOn() || fade.isMoving())
    {
        gain.setTargetValue (mixGain);
    }
    else if (settings.reverse)
    {
        // Coming back from silence: the level is taken as it is, and the second reverb starts
        // empty at the settings of the moment. The tail it held when the path last went
        // quiet, maybe long ago, would otherwise come back under the new input, and its gains
        // would glide from settings long gone; both measure as clicks.
        gain.setCurrentAndTargetValue (mixGain);
        reverseVerb.restartAt (settings);
    }

    fade.headFor (settings.reverse);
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

void ReverseTail::readBackwards (const float* ring, int end, float* out, int numSamples) const noexcept
{
    // Copies what comes before `end` back to front, in at most two runs when it straddles the
    // start of the ring.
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

void ReverseTail::addReversed (AudioSlice slice, const BlockSettings& settings) noexcept
{
    const int numSamples = slice.numSamples;

    if (reverseCaptureLength < 1 || numSamples > reverseBlock.getNumSamples()
        || numSamples > reverseCaptureLength || numSamples < 1)
    {
        previousStart = -1;
        return;
    }

    // The block just captured ends at the write position.
    for (int ch = 0; ch < 2; ++ch)
        readBackwards (reverseCapture.getReadPointer (ch), reverseWritePos, reverseBlock.getWritePointer (ch), numSamples);

    joinToPreviousPiece (numSamples);
    previousStart = (reverseWritePos + reverseCaptureLength - numSamples) % reverseCaptureLength;
    previousLength = numSamples;

    if (fade.isMoving() && fade.isHeadingOn())
        fadeReversedInput (numSamples);

    reverseVerb.process ({ reverseBlock.getArrayOfWritePointers(), 2, numSamples }, settings);

    if (fade.isMoving() || gain.isSmoothing())
    {
        addGliding (slice);
        return;
    }

    for (int ch = 0; ch < slice.numChannels; ++ch)
        juce::FloatVectorOperations::addWithMultiply (slice.channel (ch), reverseBlock.getReadPointer (ch), gain.getTargetValue(), numSamples);
}

void ReverseTail::joinToPreviousPiece (int numSamples) noexcept
{
    const int fullLength = joinBlock.getNumSamples();
    const int length = std::min (numSamples, fullLength);

    // What the previous piece would read next came in before it; once the ring has written
    // over that, there is nothing to join.
    if (previousStart < 0 || previousLength + numSamples + length > reverseCaptureLength)
        return;

    const float* shares = sharesAcrossJoinOf (length);

    for (int ch = 0; ch < 2; ++ch)
    {
        float* carriedOn = joinBlock.getWritePointer (ch);
        float* piece = reverseBlock.getWritePointer (ch);
        readBackwards (reverseCapture.getReadPointer (ch), previousStart, carriedOn, length);

        for (int i = 0; i < length; ++i)
            piece[i] = carriedOn[i] * (1.0f - shares[i]) + piece[i] * shares[i];
    }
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

void ReverseTail::addGliding (AudioSlice slice) noexcept
{
    for (int i = 0; i < slice.numSamples; ++i)
    {
        const float share = gain.getNextValue() * fade.next();

        for (int ch = 0; ch < slice.numChannels; ++ch)
            slice.channel (ch)[i] += share * reverseBlock.getReadPointer (ch)[i];
    }
}
