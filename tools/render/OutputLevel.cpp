#include "OutputLevel.h"

#include <cmath>

void OutputLevel::process (juce::AudioBuffer<float>& block)
{
    // At a gain of 1 the framework leaves the samples alone.
    block.applyGain (gain);

    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        const auto* samples = block.getReadPointer (ch);
        const auto range = juce::FloatVectorOperations::findMinAndMax (samples, block.getNumSamples());
        const float blockPeak = std::max (-range.getStart(), range.getEnd());
        peakLevel = std::max (peakLevel, blockPeak);

        // Counting sample by sample only where the block's peak says there is something to count.
        if (blockPeak > 1.0f)
            for (int i = 0; i < block.getNumSamples(); ++i)
                clipped += std::abs (samples[i]) > 1.0f ? 1 : 0;
    }
}

float OutputLevel::normalisingGain (float peak, double targetDecibels)
{
    if (peak <= 0.0f)
        return 1.0f;

    const float target = (float) std::pow (10.0, targetDecibels / 20.0);
    float gain = target / peak;

    // The file's samples are peak * gain in single precision; one unit of rounding upwards
    // would put a 0 dBFS target past full scale.
    while (peak * gain > target)
        gain = std::nextafter (gain, 0.0f);

    return gain;
}

juce::String OutputLevel::decibelsText (float level)
{
    if (level <= 0.0f)
        return "-inf dBFS";

    const double decibels = 20.0 * std::log10 ((double) level);
    return (decibels > 0.0 ? "+" : "") + juce::String (decibels, 1) + " dBFS";
}

juce::String OutputLevel::clippingWarning() const
{
    if (clipped == 0)
        return {};

    return "warning: " + juce::String (clipped) + (clipped == 1 ? " sample" : " samples")
        + " clipped at full scale (peak " + decibelsText (peakLevel)
        + "); lower the level with --gain DB or --normalize DBFS";
}
