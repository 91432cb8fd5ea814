#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The level of the rendered audio on its way to the file: applies the output gain, and
    keeps the peak and the number of samples beyond full scale. */
class OutputLevel
{
public:
    explicit OutputLevel (float gainToApply = 1.0f) : gain (gainToApply) {}

    /** Applies the gain to `block` in place and measures the result. */
    void process (juce::AudioBuffer<float>& block);

    float peak() const noexcept { return peakLevel; }
    juce::int64 numClipped() const noexcept { return clipped; }

    /** The gain that brings a render whose peak is `peak` to a peak of `targetDecibels`
        dBFS, no higher even after rounding; 1 for silence. */
    static float normalisingGain (float peak, double targetDecibels);

    /** A line saying how many samples went beyond full scale, and the peak; empty when none did. */
    juce::String clippingWarning() const;

    /** The peak in dBFS as printed: "+3.2 dBFS". */
    static juce::String decibelsText (float level);

private:
    float gain;
    float peakLevel = 0.0f;
    juce::int64 clipped = 0;
};
